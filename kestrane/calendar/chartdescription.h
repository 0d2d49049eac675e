#pragma once

#include "calendar/activitycounts.h"

// The charted counts in words, for those who cannot see the charts (a screen
// reader reads them as the chart's description).
QString WeekChartText(const ActivityCounts &counts);
QString HourChartText(const ActivityCounts &counts);
QString DayChartText(const ActivityCounts &counts);
QString CategoryChartText(const ActivityCounts &counts);
