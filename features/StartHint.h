#pragma once
// The text in the empty listing area that tells a new user where to begin.
// It is shown exactly while the listing is hidden, that is until the
// parameter dialog has been accepted for the first time (after a reset the
// emptied listing stays on show, and the statistics box names the command).
#include <QLabel>

class StartHint : public QLabel {
    Q_OBJECT
public:
    StartHint(QWidget* listing, const QRect& area, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void follow();

    QWidget* m_listing;
};
