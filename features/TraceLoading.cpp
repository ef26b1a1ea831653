/*
 * Reads and parses a file of references on a worker thread behind a cancellable progress dialog,
 * and delivers one result on the GUI thread. start() sets the shared state, then launches the
 * thread and the timer that feeds the dialog. The worker leaves its outcome in m_pending, and
 * workerEnded waits for the thread, clears up and emits it. stop() does the same clearing up but
 * drops the outcome. LoadTrace wraps this in a local event loop for callers that want a plain
 * return value.
 */
#include "features/TraceLoading.h"

#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/OutsideText.h"

#include <QDir>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// The bar's steps: a file's bytes do not fit an int's range.
constexpr int BarSteps = 1000;
// The worker only stores numbers; the dialog is touched at this pace however often the reader
// reports.
constexpr int ProgressEveryMs = 50;
// A short read shows no dialog at all.
constexpr int DialogAfterMs = 300;

} // namespace

TraceLoading::TraceLoading(QWidget* parent) : QObject(parent), m_parent(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(ProgressEveryMs);
    connect(m_timer, &QTimer::timeout, this, &TraceLoading::showProgress);
}

TraceLoading::~TraceLoading()
{
    stop();
}

// The state is reset before the thread is started, since from then on the worker may write it.
void TraceLoading::start(const QString& fileName, ReferenceReadOptions options, qint64 maxBytes)
{
    stop();
    m_fileName = fileName;
    const QString shown = QuoteOutside(QDir::toNativeSeparators(fileName));
    if (options.where.isEmpty())
        options.where = tr("файл %1").arg(shown);
    m_done = 0;
    m_total = -1;
    m_cancel = false;
    m_pending = TraceLoadResult();

    m_dialog = new QProgressDialog(m_parent);
    m_dialog->setWindowTitle(tr("Чтение трассы"));
    m_dialog->setAccessibleName(tr("Чтение трассы"));
    m_dialog->setLabelText(tr("Чтение файла %1…").arg(shown));
    auto* bar = new QProgressBar(m_dialog);
    bar->setAccessibleName(tr("Прочитано из файла"));
    m_dialog->setBar(bar);
    auto* cancelButton = new QPushButton(tr("Отмена"), m_dialog);
    cancelButton->setAccessibleName(tr("Отменить чтение трассы"));
    m_dialog->setCancelButton(cancelButton);
    m_dialog->setWindowModality(Qt::WindowModal);
    // With auto close or reset on, a full bar would hide or reset the dialog while the worker is
    // still finishing.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(DialogAfterMs);
    m_dialog->setRange(0, 0); // the file itself is read first, of unknown length
    m_dialog->setValue(0);
    connect(m_dialog, &QProgressDialog::canceled, this, &TraceLoading::cancel);

    // The worker owns its copies; it writes only the atomics and m_pending,
    // which the GUI thread reads after it has ended.
    const QString name = IsStandardStream(fileName) ? QStringLiteral("./-") : fileName;
    m_thread = QThread::create([this, name, shown, maxBytes, options = std::move(options)]() mutable {
        QByteArray bytes;
        try {
            bytes = ReadFileBounded(name, maxBytes);
        } catch (const FileReadError& error) {
            // The outcome is left at its default, Failed, so only the texts need setting here and
            // in the parse error below.
            m_pending.error = tr("Не удалось прочитать файл %1: %2").arg(shown, error.text());
            m_pending.fileError = error.text();
            return;
        }
        // The bounded read does not look at the flag, so a cancel made during it takes effect
        // here, before parsing begins.
        if (m_cancel) {
            m_pending.outcome = TraceLoadResult::Outcome::Cancelled;
            return;
        }
        // Called by the reader as it goes. The total is stored before the count, and returning
        // false asks the reader to stop.
        options.progress = [this](qint64 done, qint64 total) {
            m_total = total;
            m_done = done;
            return !m_cancel.load(std::memory_order_relaxed);
        };
        ReferenceReadResult read = ReadReferences(bytes, options);
        if (read.cancelled) {
            m_pending.outcome = TraceLoadResult::Outcome::Cancelled;
        } else if (!read.ok) {
            m_pending.error = read.error;
        } else {
            m_pending.outcome = TraceLoadResult::Outcome::Loaded;
            m_pending.input = std::move(read.input);
        }
    });
    // Queued, so workerEnded runs in the GUI thread's event loop and may delete the dialog.
    connect(m_thread, &QThread::finished, this, &TraceLoading::workerEnded, Qt::QueuedConnection);
    m_timer->start();
    m_thread->start();
}

void TraceLoading::cancel()
{
    if (!m_thread)
        return;
    m_cancel = true;
    if (m_dialog) {
        m_dialog->setLabelText(tr("Чтение прерывается…"));
        if (QPushButton* button = m_dialog->findChild<QPushButton*>())
            button->setEnabled(false);
    }
}

void TraceLoading::showProgress()
{
    if (!m_dialog)
        return;
    const qint64 total = m_total;
    if (total < 0)
        return;
    const qint64 done = std::min(m_done.load(), total);
    // The first known total turns the busy bar, whose range is 0 to 0, into one of 1000 steps. A
    // cancel keeps its own label.
    if (m_dialog->maximum() != BarSteps) {
        m_dialog->setRange(0, BarSteps);
        if (!m_cancel)
            m_dialog->setLabelText(tr("Разбор обращений в файле %1…").arg(QuoteOutside(QDir::toNativeSeparators(m_fileName))));
    }
    // For example 5,000,000 of 20,000,000 bytes gives step 250. An empty file has total 0 and
    // shows a full bar instead of dividing by it.
    m_dialog->setValue(total > 0 ? int(done * BarSteps / total) : BarSteps);
}

void TraceLoading::stop()
{
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->disconnect(this);
    // Needed before the delete, since a running QThread must not be destroyed, and before
    // m_pending is reset, since the worker may still write it.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_timer->stop();
    delete m_dialog;
    m_pending = TraceLoadResult();
}

void TraceLoading::workerEnded()
{
    // finished is emitted from the thread while it is winding up, so it is waited for before it is
    // deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_timer->stop();
    delete m_dialog;
    // The result is taken out and the members are reset before the signal, so a slot may call
    // start() again at once.
    TraceLoadResult result = std::move(m_pending);
    m_pending = TraceLoadResult();
    emit finished(result);
}

TraceLoadResult LoadTrace(QWidget* parent, const QString& fileName, const ReferenceReadOptions& options, qint64 maxBytes)
{
    TraceLoading loading(parent);
    TraceLoadResult result;
    QEventLoop loop;
    QObject::connect(&loading, &TraceLoading::finished, &loop, [&](const TraceLoadResult& r) {
        result = r;
        loop.quit();
    });
    loading.start(fileName, options, maxBytes);
    // The outcome arrives through a queued call, so it cannot come before this loop runs, even for
    // a tiny file.
    loop.exec();
    return result;
}
