#pragma once
// A line edit that passes every typed character through a key filter first;
// the filter may replace the character by QChar() to drop it.
#include <QLineEdit>
#include <functional>

class FilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<void(QChar& key)>;
    explicit FilteredEdit(QWidget* parent) : QLineEdit(parent) {}
    void setKeyFilter(KeyFilter filter) { m_filter = std::move(filter); }

signals:
    // Emitted on a mouse click in the edit.
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    KeyFilter m_filter;
};
