/*
 * Shares one pass-everything filter, built on first use, with every caller.
 */
#include "store/taskfilter.h"

const TaskFilter &TaskFilter::passAll()
{
    static const TaskFilter everything;
    return everything;
}
