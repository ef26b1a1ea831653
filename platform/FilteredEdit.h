#pragma once
// A line edit that passes every typed character through a key filter first;
// the filter may replace the character by QChar() to drop it.
#include <QLineEdit>
#include <functional>

class FilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<void(QChar& key)>;
    // The edit holds texts of any length, so that a long paste reaches the
    // checks whole instead of being cut at QLineEdit's default limit.
    explicit FilteredEdit(QWidget* parent);
    // Typed text is everything a key event would insert (one key may carry
    // several characters, as a compose sequence does) and every commit string
    // of an input method. Each character goes through the filter in turn and
    // the ones it keeps are inserted together; a character outside the basic
    // plane cannot be handed over as one QChar and is dropped whole. Editing
    // keys and shortcuts are not typing and work as in any QLineEdit, and
    // pasted text goes in as it is.
    void setKeyFilter(KeyFilter filter) { m_filter = std::move(filter); }

signals:
    // Emitted on a mouse click in the edit.
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString filtered(const QString& text) const;

    KeyFilter m_filter;
};
