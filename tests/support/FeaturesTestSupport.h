#pragma once
// The main window with the program's features attached, as the program
// builds it.
#include "features/KnowledgeCheck.h"
#include "features/SimulatorFeatures.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QString>

#include <optional>

// The features live as long as the window (they are its child). Turning
// the check mode on takes what its dialog proposes, without the dialog.
inline SimulatorFeatures& attachFeatures(TVMSimulator& w)
{
    auto* f = new SimulatorFeatures(w);
    f->Check->setStartPrompt([](const CheckStart& proposed, bool) { return std::optional<CheckStart>(proposed); });
    return *f;
}

// A menu item's text as it reads: the features mark one letter of every
// item with '&' for its mnemonic; "&&" is an ampersand.
inline QString shownText(const QAction* action)
{
    const QString text = action->text();
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}
