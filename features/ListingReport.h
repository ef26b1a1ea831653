#pragma once
// The printable listing of a variant ("Задание → Листинг для печати (PDF)…"
// and `vmsim task listing FILE -o OUT.pdf`), for work on paper: the title
// with the task file's name and the variant's identifier (TaskVariantId),
// the five parameters and the strategy, then every row of the listing as
// the window shows it (the row's number, the virtual page, the offset, the
// command, the data or target page and the target's offset). A4 pages, each
// with its number; the table repeats its header on every page it reaches.
//
// Painted with Qt Gui alone (no widget), so the command line builds it on
// the "offscreen" platform; its bytes are written through SaveFileBytes.
#include "analysis/TaskFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class ListingReport {
    Q_DECLARE_TR_FUNCTIONS(ListingReport)
};

// The PDF document, built in memory. fileName: the task file's name as the
// title shows it (its folder left out); empty: a task not from a file.
QByteArray BuildListingPdf(const Task& task, const QString& fileName);
