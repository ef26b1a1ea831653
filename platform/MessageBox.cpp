/*
 * Shows a modal message, or passes it to a hook when one is set. The hook replaces the box
 * entirely and receives the text with its line ends unchanged.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageHook& hookSlot()
{
    static MessageHook hook;
    return hook;
}
} // namespace

MessageHook SetMessageHook(MessageHook hook)
{
    MessageHook previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    // Handed back so that the caller can restore it later.
    return previous;
}

void ShowMessage(MessageType type, const QString& text)
{
    if (hookSlot()) {
        hookSlot()(type, text);
        return;
    }
    QString shown = text;
    // Pairs go first; otherwise "\r\n" would become two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(type == MessageType::Error ? QStringLiteral("ErrorBox")
                                                 : QStringLiteral("InformationBox"));
    box.setIcon(type == MessageType::Error ? QMessageBox::Critical : QMessageBox::Information);
    box.setWindowTitle(type == MessageType::Error ? QCoreApplication::translate("MessageBox", "Error")
                                                  : QCoreApplication::translate("MessageBox", "Information"));
    box.setText(shown);
    // Text that looks like markup is shown literally.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape then closes the box just as OK does.
    box.setEscapeButton(ok);
    box.exec();
}
