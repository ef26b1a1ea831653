#include "platform/FilteredEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

namespace {

// Whether QLineEdit would insert the event's text rather than treat the key
// as a command: the same test it makes, plus the editing keys, which are
// commands whatever text the platform sends with them (X11 sends control
// characters with Delete, Backspace and Ctrl+letter).
bool isTyping(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Zero-width joiners and the like, typed with Ctrl+Shift on some systems.
    if (first.category() == QChar::Other_Format)
        return true;
    // Ctrl and Ctrl+Shift make shortcuts; Ctrl+Alt is AltGr, which types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.category() != QChar::Other_Control;
}

} // namespace

FilteredEdit::FilteredEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

QString FilteredEdit::filtered(const QString& text) const
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        // Either half of a surrogate pair: the character it belongs to lies
        // outside the basic plane and goes, both halves together.
        if (c.isSurrogate())
            continue;
        QChar key = c;
        m_filter(key);
        if (!key.isNull())
            kept.append(key);
    }
    return kept;
}

void FilteredEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_filter || !isTyping(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const QString kept = filtered(text);
    if (kept == text) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Nothing typed is left: the text, selection and cursor stay as they are.
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    // The same key with the kept characters, so that QLineEdit inserts them
    // as it inserts any typed text (over the selection, in overwrite mode).
    QKeyEvent rebuilt(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), kept, event->isAutoRepeat(),
                      event->count(), event->device());
    QLineEdit::keyPressEvent(&rebuilt);
    event->setAccepted(rebuilt.isAccepted());
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_filter) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString commit = event->commitString();
    const QString kept = filtered(commit);
    const bool dropped = kept != commit;
    // The composition is not shown: QLineEdit removes the selection as soon
    // as one starts, before it is known whether anything will be kept. The
    // attributes describing it go with it; a selection the input method sets
    // stays unless it was meant for characters that were dropped.
    QList<QInputMethodEvent::Attribute> attributes;
    bool preeditParts = false;
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Selection) {
            if (!dropped)
                attributes.append(a);
        } else {
            preeditParts = true;
        }
    }
    if (!dropped && !preeditParts && event->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent rebuilt(QString(), attributes);
    // The kept characters take the place of the text the input method meant
    // to replace; when it typed something and none of it is kept, nothing is
    // replaced either.
    if (!kept.isEmpty() || !dropped)
        rebuilt.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rebuilt);
    event->setAccepted(rebuilt.isAccepted());
}

void FilteredEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit clicked();
}
