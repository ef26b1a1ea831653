#include "model/RunStatistics.h"

void RunStatistics::clear()
{
    m_active = false;
    m_now = Figures();
    m_saved = Figures();
    m_pages.clear();
    m_faulted.clear();
    m_savedBeforeLoad = false;
    m_previousPages.clear();
    m_previousFaulted.clear();
}

void RunStatistics::startRun()
{
    if (!m_savedBeforeLoad) {
        m_previousPages.swap(m_pages);
        m_previousFaulted.swap(m_faulted);
    }
    m_pages.clear();
    m_faulted.clear();
    m_savedBeforeLoad = true;
    m_now = Figures();
    m_active = true;
}

void RunStatistics::beginCommand()
{
    if (m_savedBeforeLoad) {
        m_savedBeforeLoad = false;
        m_previousPages.clear();
        m_previousFaulted.clear();
    }
    m_now.references = m_pages.size();
    m_saved = m_now;
    ++m_now.commands;
}

void RunStatistics::addReference(std::uint16_t page, bool fault)
{
    m_pages.push_back(page);
    m_faulted.push_back(fault);
    if (fault)
        ++m_now.faults;
}

void RunStatistics::undoCommand()
{
    if (m_savedBeforeLoad) {
        m_pages.swap(m_previousPages);
        m_faulted.swap(m_previousFaulted);
        m_savedBeforeLoad = false;
    }
    m_now = m_saved;
    if (m_pages.size() > m_now.references) {
        m_pages.resize(m_now.references);
        m_faulted.resize(m_now.references);
    }
}

double RunStatistics::faultPercent() const
{
    return m_pages.empty() ? 0.0 : 100.0 * m_now.faults / static_cast<double>(m_pages.size());
}
