#pragma once
// Opening a large file of references without freezing the window: the
// bounded read of the file (io/ReadFileBounded) and ReadReferences run on a
// worker thread while a progress dialog shows how far the reading is and
// offers "Отмена"; the outcome (the references, the message of a refused
// file, or that it was cancelled) comes back on the user-interface thread.
// Only plain values cross the threads: the worker gets a copy of the file
// name and the options and leaves its result for the GUI thread, which
// takes it once the worker has ended; the progress travels as two atomic
// numbers that a timer on the GUI thread reads into the dialog.
#include "analysis/ReferenceInput.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>

class QThread;
class QTimer;
class QWidget;

struct TraceLoadResult {
    enum class Outcome { Loaded, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    // Failed: one line in the language in force naming the file and the
    // fault ("Не удалось прочитать файл «a.txt»: файл не найден", or
    // ReadReferences' message with its line and column).
    QString error;
    // Failed because the file could not be read: that fault alone ("файл не
    // найден"), for a caller that words its own message; empty otherwise.
    QString fileError;
    ReferenceInput input; // Loaded
};

class TraceLoading : public QObject {
    Q_OBJECT
public:
    // The progress dialog is window-modal over parent.
    explicit TraceLoading(QWidget* parent);
    // A read still running is stopped and waited for; nothing is emitted.
    ~TraceLoading() override;

    // Starts reading fileName (a file named "-" is that file, not the
    // standard input) as options say, at most maxBytes of it. The messages
    // begin with options.where, by default "файл «name»". A read still
    // running is stopped first and its outcome dropped.
    void start(const QString& fileName, ReferenceReadOptions options, qint64 maxBytes = ReferenceFileLimit);
    // As "Отмена" does: the read stops soon (within a step of the reader,
    // or once the file's bytes are in) and finished() says Cancelled.
    void cancel();
    bool running() const { return m_thread != nullptr; }

    // The dialog while a read runs (it shows after a short while), else null.
    QProgressDialog* progressDialog() const { return m_dialog; }

signals:
    // On the GUI thread, once per start() that was not dropped.
    void finished(const TraceLoadResult& result);

private:
    void showProgress();
    void workerEnded();
    void stop();

    QWidget* m_parent;
    QThread* m_thread = nullptr;
    QTimer* m_timer = nullptr;
    QPointer<QProgressDialog> m_dialog;
    // Written by the worker: the bytes read and all of them (-1 while the
    // file itself is read); the cancel written by the GUI thread.
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{-1};
    std::atomic<bool> m_cancel{false};
    TraceLoadResult m_pending; // the worker's, until it has ended
    QString m_fileName;
};

// Reads as TraceLoading does and waits for the outcome in a local event
// loop, the progress dialog modal over parent meanwhile.
TraceLoadResult LoadTrace(QWidget* parent, const QString& fileName, const ReferenceReadOptions& options,
                          qint64 maxBytes = ReferenceFileLimit);
