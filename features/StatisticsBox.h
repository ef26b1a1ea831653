#pragma once
// The statistics box of the main window: what the run since the last Load
// has done, the explanation of the last step, and the command that compares
// the strategies.
#include <QGroupBox>
#include <QPlainTextEdit>

class QLabel;
class QPushButton;
class RunRecorder;

// The explanation of the last step: read-only text, wrapped at word
// boundaries, scrolled when it is longer than the box, without a frame so
// that it reads like the lines above it.
class ExplanationText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ExplanationText(QWidget* parent);
    QString text() const { return toPlainText(); }
    // Replaces the text and shows it from its top.
    void setText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows whole lines only: what is left below the last one stays empty.
    void fitWholeLines();
};

class StatisticsBox : public QGroupBox {
    Q_OBJECT
public:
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
