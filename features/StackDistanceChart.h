#pragma once
// Where the faults-for-every-frame-count curve bends, in two views: the
// histogram of the references' stack distances (how many references hit at
// depth d of the LRU stack, a bar per range of depths, the depths up to a
// chosen frame count told apart from those beyond it by fill and pattern),
// and the working-set size w(t, τ) over the references for a window τ, with
// its average. Every value is also given as text (valuesText(), the
// accessible description, the tooltips). The data come from
// analysis/StackDistance; the working-set line is a FaultChart.
#include "analysis/StackDistance.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class FaultChart;
class QLabel;
class QSpinBox;
class QTabWidget;

// The histogram's bars, drawn with QPainter.
class StackDistancePlot : public QWidget {
    Q_OBJECT
public:
    explicit StackDistancePlot(QWidget* parent = nullptr);

    void setHistogram(StackDistanceHistogram histogram);
    const StackDistanceHistogram& histogram() const { return m_histogram; }
    // The frame count whose hits and faults the bars tell apart; none by
    // default.
    void setFrames(std::optional<int> frames);
    std::optional<int> frames() const { return m_frames; }

    // A bar: the distances first .. last (from 1) and their references.
    struct Bar {
        int first = 1;
        int last = 1;
        qint64 references = 0;
    };
    // The bars at the plot's current width: the distances in equal ranges,
    // a few pixels wide at least; with a frame count the first range is
    // shorter, so that a range ends at the frame count.
    std::vector<Bar> bars() const;
    QRect plotRect() const;
    // "Расстояния 17–32: 40 обращений" for the bar under pos; empty elsewhere.
    QString toolTipAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> barsFor(int plotWidth) const;
    std::optional<std::size_t> barAt(const QPoint& pos) const;

    StackDistanceHistogram m_histogram;
    std::optional<int> m_frames;
};

class StackDistanceChart : public QWidget {
    Q_OBJECT
public:
    explicit StackDistanceChart(QWidget* parent = nullptr);

    // Computes both views from the references (kept for a change of τ):
    // O(n log n) on the calling thread, some 0.1 s for 10^6 references.
    void setReferences(std::vector<PageNumber> references);
    // Or takes them computed elsewhere (off the GUI thread, say); a change
    // of τ then has no references to go on and keeps the given sizes.
    void setData(StackDistanceHistogram histogram, WorkingSetSizes workingSet);
    void setFrames(std::optional<int> frames);
    // τ, at least 1; 1000 references by default (or the whole string when
    // it is shorter).
    void setWindow(int window);
    int window() const;

    const StackDistanceHistogram& histogram() const;
    const WorkingSetSizes& workingSet() const { return m_workingSet; }

    // Both views' values as lines of text: every distance that occurs with
    // its references, the first references apart, the working set's window,
    // average and largest size.
    QString valuesText() const;
    // One or two sentences: the references, the first references, the most
    // frequent distances, the working set's average.
    QString summaryText() const;

    StackDistancePlot* plot() const { return m_plot; }
    FaultChart* workingSetChart() const { return m_workingSetChart; }
    QTabWidget* views() const { return m_views; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void updateWorkingSet();
    void updateTexts();

    QTabWidget* m_views = nullptr;
    StackDistancePlot* m_plot = nullptr;
    FaultChart* m_workingSetChart = nullptr;
    QSpinBox* m_windowBox = nullptr;
    QLabel* m_windowLabel = nullptr;
    QLabel* m_summary = nullptr;
    std::vector<PageNumber> m_references;
    WorkingSetSizes m_workingSet;
};
