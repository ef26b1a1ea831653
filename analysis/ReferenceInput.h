#pragma once
// The one reader of reference strings from outside: the bytes of a file
// (already read, with its bound, by io/ReadFileBounded) or of a --refs
// argument, read byte by byte into page numbers, with nothing held per
// reference beyond the reference itself.
//
// Three kinds of input:
//  - pages: page numbers in decimal, separated by blanks, commas or line
//    ends (Unicode blanks too; a byte order mark at the start is skipped);
//  - addresses: one address a line, decimal or 0x hex, blanks around it;
//  - lackey: valgrind's `--tool=lackey --trace-mem=yes` output: the lines
//    "==PID== …" are skipped; "I addr,size" is an instruction fetch (a
//    read), "L" a read, "S" a write, "M" one reference that writes (a
//    modify); the address in hex, the size in decimal. dataOnly leaves the
//    fetches out.
// An address goes to its page (address / pageSize, pageSize a power of
// two); an access of several bytes that crosses a page boundary references
// each of its pages in order. The pages of a trace are numbered densely in
// the order of their first use, 0, 1, 2, …, for the replays; the original
// page numbers are kept for display.
//
// A refused input gets one message in the language in force that names the
// place: the line and column in a file, the position (in characters, from
// 1) in a --refs string; the outside text in it quoted by QuoteOutside.
#include "analysis/ReplacementPolicy.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class ReferenceFormat : std::uint8_t { Pages, Addresses, Lackey };

// "pages", "addresses", "lackey": the names of the command line.
QString ReferenceFormatKey(ReferenceFormat format);
std::optional<ReferenceFormat> ReferenceFormatFromKey(QStringView key);
// Every key, joined by ", ".
QString ReferenceFormatKeys();

struct ReferenceReadOptions {
    ReferenceFormat format = ReferenceFormat::Pages;
    std::uint64_t pageSize = 4096; // a power of two; addresses and lackey only
    bool dataOnly = false;         // lackey: the instruction fetches left out
    // --pages: page numbers below it (pages), at most so many distinct pages
    // (a trace).
    std::optional<int> pageCount;
    int maxPages = 65536; // the replays' largest page count
    // What the messages begin with: "--refs", "файл «refs.txt»".
    QString where;
    // Where a fault lies: by position in the text (a --refs string) or by
    // line and column (a file).
    bool byPosition = false;
    // When set, called on the reading thread with the bytes read so far and
    // all of them: once at the start, after every ReferenceProgressStep
    // bytes or so, and once at the end (done == total). Returning false
    // stops the read, which then gives cancelled. Unset, it costs nothing.
    std::function<bool(qint64 done, qint64 total)> progress;
};

// The largest file of references the program reads, in bytes.
constexpr qint64 ReferenceFileLimit = qint64(256) * 1024 * 1024;

// How many bytes a read goes on between two calls of the progress.
constexpr qint64 ReferenceProgressStep = 64 * 1024;

struct ReferenceInput {
    ReferenceFormat format = ReferenceFormat::Pages;
    std::uint64_t pageSize = 4096;
    // The pages the replays take, one a reference: the numbers as written
    // (pages), or the dense numbers of a trace.
    std::vector<PageNumber> references;
    // By reference of a trace: whether it writes (lackey's S and M); empty
    // for pages, whose references all read.
    std::vector<bool> writes;
    // A trace's original page numbers by dense page; empty for pages.
    std::vector<std::uint64_t> originalPages;

    // One more than the largest page (pages), the distinct pages of a trace.
    int pagesUsed() const;
    // A page as the user wrote it: "7", or a trace's original page in hex,
    // "0x7ff00".
    QString pageLabel(PageNumber page) const;
};

struct ReferenceReadResult {
    bool ok = false;
    bool cancelled = false; // the progress said stop: !ok, and no error
    QString error; // one line, when !ok and not cancelled
    ReferenceInput input;
};

// Reads the whole input: every reference, or the first fault's message. An
// input without a reference is refused. With options.progress, it may run
// off the user-interface thread: it touches nothing but its arguments.
ReferenceReadResult ReadReferences(QByteArrayView bytes, const ReferenceReadOptions& options);
