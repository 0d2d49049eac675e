#pragma once

#include <QString>

// Decides which tasks the views and look-ups see. The filter state of the
// filter window implements it; the plain base lets every task pass.
class TaskFilter
{
public:
    virtual ~TaskFilter() = default;
    virtual bool taskPassesFilter(const QString &done, const QString &category) const
    {
        Q_UNUSED(done);
        Q_UNUSED(category);
        return true;
    }
    virtual bool isFilterOn() const { return false; }

    // A filter that lets everything pass, for callers with no filter state.
    static const TaskFilter &passAll();
};
