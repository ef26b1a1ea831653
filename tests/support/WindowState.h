#pragma once
// The main window's state as the command driver reads it: the states of
// its commands, the texts and current rows of the tables, a digest of the
// listing and the parameter block, each with a comparison that names the
// first difference.
#include "model/SimParams.h"

#include <QString>
#include <QStringList>

#include <optional>

class SimulatorFeatures;
class TVMSimulator;
class TVertGrid;

// Whether the panels and grids are shown and Load, Run and UnDo enabled.
struct States {
    bool panels = false, grids = false, load = false, run = false, undo = false;
    bool operator==(const States& o) const;
    QString text() const;
};
States statesOf(const TVMSimulator& w);

// The texts and current rows of every table the simulation keeps.
struct Tables {
    int pageRows = 0, pageRow = 0;
    QStringList page[3];
    int lfuRows = 0, lfuRow = 0;
    QStringList lfu[2];
    QStringList lru, fifo;
    int listTop = 0, listBottom = 0, listRow = 0;
};
Tables capture(const TVMSimulator& w);

// The first difference between two captures, or an empty text; the
// listing's selection only when asked for.
QString difference(const Tables& a, const Tables& b, bool withListingSelection);

// A hash of every cell of the listing.
quint64 listingDigest(const TVertGrid& g);

bool sameParams(const TSimParams& a, const TSimParams& b);
QString paramsText(const TSimParams& p);

// A number text of a table: exactly field(value, width) for some value.
std::optional<qint64> readExact(const QString& text, int width);

// What the window with its features shows of a program: the commands'
// states, the tables, the listing, the parameters and the dialog's texts,
// the strategy in force as the user sees it (the group's item, the CLOCK
// button, the strategy tabs shown), the task menu's save items and the
// run's references. What a refused task file must leave alone, and what
// two ways of opening one file must give alike.
struct WindowView {
    States states;
    Tables tables;
    quint64 listing = 0;
    TSimParams params;
    QStringList dialogTexts;
    QString strategy;
    bool saveEnabled = false, traceEnabled = false;
    int traceLines = 0;
};
WindowView viewOf(const TVMSimulator& w, const SimulatorFeatures& f);
// The first difference, or an empty text.
QString differenceOf(const WindowView& a, const WindowView& b);
