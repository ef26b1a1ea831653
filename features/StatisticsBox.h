#pragma once
// The statistics of the main window: what the run since the last Load has
// done (the box "Статистика", its figures in two lines), and beside it, in a
// box of its own, the explanation of the last step, whole, with the command
// that compares the strategies below it.
#include <QGroupBox>
#include <QPlainTextEdit>

class QFrame;
class QLabel;
class QPushButton;
class RunRecorder;

// The explanation of the last step: read-only text, wrapped at word
// boundaries, without a frame. A text longer than the box is set in a
// smaller type, down to a least one, so that it reads whole without
// scrolling; only beyond that does it scroll.
class ExplanationText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ExplanationText(QWidget* parent);
    QString text() const { return toPlainText(); }
    // Replaces the text and shows it from its top.
    void setText(const QString& text);

    // The type's pixel sizes, the first one's the box's own.
    static constexpr int LargestType = 10;
    static constexpr int SmallestType = 8;
    // Whether the whole text is in view.
    bool whole() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows whole lines only: what is left below the last one stays empty.
    void fitWholeLines();
    // The largest type in which the whole text is in view.
    void fitType();
    bool fitsIn(int pixelSize) const;
    bool m_fitting = false;
};

class StatisticsBox : public QGroupBox {
    Q_OBJECT
public:
    // The figures' box and the explanation's box both in `parent`; the
    // caller places them.
    explicit StatisticsBox(QWidget* parent);
    void showStatistics(const RunRecorder& stats);
    // Before the first Load the box names the command to give next: the
    // parameter dialog, or the Load once a listing exists.
    void setLoadAvailable(bool available);
    // A sentence about the run as a whole (the run goes round in circles,
    // say), shown below the explanation of the last step until replaced;
    // an empty text removes it.
    void setNotice(const QString& notice);
    QString notice() const { return m_notice; }
    // A line below the faults for a feature's score (the check mode's); an
    // empty text hides it, and the explanation gets its room back.
    void setScore(const QString& text);

    QLabel* Commands = nullptr;
    QLabel* References = nullptr;
    QLabel* Faults = nullptr;
    QLabel* Score = nullptr;     // hidden while no score is set
    QFrame* ExplanationBox = nullptr; // the explanation and the comparison's button
    ExplanationText* Explanation = nullptr;
    QPushButton* CompareBtn = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The title, the button and the figures' lines in the language spoken
    // now; the explanation follows with the next showStatistics().
    void retranslateUi();
    void showFigures();
    void showNextCommand();
    void showExplanation(); // the step's explanation, then the notice

    QString m_stepText;     // the explanation of the last step
    QString m_notice;
    // The figures shown, kept for a change of language.
    int m_commands = 0;
    int m_references = 0;
    int m_faults = 0;
    double m_faultPercent = 0;

    bool m_active = false;
    bool m_loadAvailable = false;
};
