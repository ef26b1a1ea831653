#include "platform/FilteredEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

void FilteredEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (m_filter && text.size() == 1 && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter
        && event->key() != Qt::Key_Escape && event->key() != Qt::Key_Backspace) {
        QChar key = text.at(0);
        m_filter(key);
        if (key.isNull()) {
            event->accept();
            return;
        }
        if (key != text.at(0)) {
            insert(QString(key));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit clicked();
}
