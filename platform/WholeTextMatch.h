#pragma once
// Finding a text among the items of a list or grid: the whole text, with
// letter case ignored, as the list boxes and grid views look items up.
#include <QString>

#include <algorithm>

class WholeTextMatch {
public:
    explicit WholeTextMatch(const QString& text)
        : m_text(text),
          // Texts without letters compare the same with and without regard
          // to case, so the cheap exact comparison is enough for them
          // (number texts).
          m_exact(std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
    {
    }

    bool operator()(const QString& item) const
    {
        if (item.size() != m_text.size())
            return false;
        if (!m_exact)
            return item.compare(m_text, Qt::CaseInsensitive) == 0;
        // Number texts of one width mostly differ in their last digits, so
        // the last characters are compared before the whole texts.
        return m_text.isEmpty() || (item.back() == m_text.back() && item == m_text);
    }

private:
    const QString& m_text;
    bool m_exact;
};
