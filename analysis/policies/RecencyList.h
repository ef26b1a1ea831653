#pragma once
// The program's LRU list as a doubly linked list over frame numbers: every
// reference takes its frame to the front, the frame referenced longest ago
// is at the back. The LRU policy and the replay's fast LRU loop both keep
// their list with it; inline, so the loop pays nothing for the call.
#include <vector>

class RecencyList {
public:
    explicit RecencyList(int frames) : m_before(frames, -1), m_after(frames, -1) {}

    int front() const { return m_front; }
    int back() const { return m_back; }
    // The frame just nearer the front; -1 for the front itself.
    int before(int f) const { return m_before[f]; }

    // A frame not yet in the list, put at its front.
    void add(int f)
    {
        m_before[f] = -1;
        m_after[f] = m_front;
        if (m_front >= 0)
            m_before[m_front] = f;
        else
            m_back = f;
        m_front = f;
    }

    // A frame of the list taken to its front.
    void touch(int f)
    {
        if (f == m_front)
            return;
        unlink(f);
        add(f);
    }

    // The inverses, for an undo: the front frame put back right behind
    // `before` (where touch() took it from; -1: it was the front already),
    // and the front frame taken out (what add() put there).
    void untouch(int f, int before)
    {
        if (before < 0 || f != m_front)
            return;
        unlink(f);
        m_before[f] = before;
        m_after[f] = m_after[before];
        if (m_after[before] >= 0)
            m_before[m_after[before]] = f;
        else
            m_back = f;
        m_after[before] = f;
    }
    void removeFront()
    {
        if (m_front >= 0)
            unlink(m_front);
    }

private:
    void unlink(int f)
    {
        if (m_before[f] >= 0)
            m_after[m_before[f]] = m_after[f];
        else
            m_front = m_after[f];
        if (m_after[f] >= 0)
            m_before[m_after[f]] = m_before[f];
        else
            m_back = m_before[f];
    }

    std::vector<int> m_before; // towards the front
    std::vector<int> m_after;  // towards the back
    int m_front = -1;
    int m_back = -1;
};
