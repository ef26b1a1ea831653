/*
 * Gives a window its parameters either through the dialog's edits and buttons or past the dialog,
 * by calling the reset and ApplyParameters directly. Both ways take the same list of texts, and
 * newProgram() sets the parameters before it generates the listing.
 */
#include "Parameters.h"

#include "model/SimParams.h"
#include "platform/FilteredEdit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

QStringList parameterTexts(int pages, int jumps, int accesses, int frames, int kb)
{
    return {QString::number(pages), QString::number(jumps), QString::number(accesses), QString::number(frames),
            QString::number(kb)};
}

void typeParameters(TSimParamDialog& d, const QStringList& texts)
{
    // value() yields an empty text for a missing entry, so a short list is typed as empty edits.
    d.FileSize->setText(texts.value(0));
    d.NumJumps->setText(texts.value(1));
    d.NumAcces->setText(texts.value(2));
    d.SharedPhPages->setText(texts.value(3));
    d.PageSize->setText(texts.value(4));
}

bool acceptParameters(TVMSimulator& w, const QStringList& texts)
{
    TSimParamDialog* d = w.SimParamDialog;
    typeParameters(*d, texts);
    d->OkButton1Click();
    return d->result() == QDialog::Accepted;
}

void runParameterCommand(TVMSimulator& w, const QStringList& texts)
{
    // Armed before the command, because the modal dialog holds up the call below and only its
    // event loop can run this.
    QTimer::singleShot(0, &w, [&w, texts] {
        TSimParamDialog* d = w.SimParamDialog;
        QVERIFY(d->isVisible());
        if (texts.isEmpty()) {
            QTest::mouseClick(d->CancelButton1, Qt::LeftButton);
            return;
        }
        typeParameters(*d, texts);
        QTest::mouseClick(d->OkButton1, Qt::LeftButton);
    });
    w.Simparameters1Click();
}

void setParameters(TVMSimulator& w, const QStringList& texts)
{
    w.ResetSimulation();
    // The arguments are not in list order: page size, frames and accesses come from entries 4, 3
    // and 2.
    ApplyParameters(texts.value(0), texts.value(1), texts.value(4), texts.value(3), texts.value(2));
}

void listProgram(TVMSimulator& w)
{
    w.GenerateListing();
    w.Load->setEnabled(true);
}

void newProgram(TVMSimulator& w, const QStringList& texts)
{
    setParameters(w, texts);
    listProgram(w);
}
