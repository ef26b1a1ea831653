#pragma once
// What the parameter dialog answers to five texts, worked out on its own:
// the message of the first check that fails, in the dialog's order, or the
// acceptance with the numbers the parameter block receives.
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>

// The texts of the dialog's five edits.
struct ParamTexts {
    QString pages, jumps, accesses, physical, kb;
    QStringList list() const { return {pages, jumps, accesses, physical, kb}; }
    QString text() const;
};

struct Outcome {
    bool accepted = false;
    MessageType type = MessageType::Error;
    QString message;
    int pages = 0, jumps = 0, accesses = 0, physical = 0, kb = 0;
};

Outcome predictDialog(const ParamTexts& t);
