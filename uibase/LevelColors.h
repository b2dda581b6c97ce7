#pragma once
// The difficulty colour table: one colour per difficulty level, from black
// through red to magenta. Built once at start-up (InitLevelColors(6)); views
// colour dialogue labels with GetLevelColor.
// Threads: InitLevelColors on the event thread before any reader; reads are
// safe from any thread afterwards.

#include <QColor>

namespace NmApp {

constexpr int kLevelCount = 6;  // difficulty marks 0..5

// Builds the table for levelCount levels, clamped to 1..7.
void InitLevelColors(int levelCount);

// The colour of a level; black for a level outside the table and before it is built.
QColor GetLevelColor(int level);

}  // namespace NmApp
