#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(type == MessageType::Error ? QStringLiteral("ErrorBox")
                                                 : QStringLiteral("InformationBox"));
    box.setIcon(type == MessageType::Error ? QMessageBox::Critical : QMessageBox::Information);
    box.setWindowTitle(type == MessageType::Error ? QCoreApplication::translate("MessageBox", "Error")
                                                  : QCoreApplication::translate("MessageBox", "Information"));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    // A box is as wide as its text: a short text ("Конец Файла...") made it so
    // narrow that the window manager cut its caption ("Infor…tion"). The box
    // is made at least as wide as the caption, the caption's icon and the
    // title bar's buttons need.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        const int needed = title.horizontalAdvance(box.windowTitle()) * 5 / 4 + 8 * title.height();
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    QPushButton* ok = box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
