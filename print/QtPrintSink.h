#pragma once
// Prints as a line printer would, on any paged device Qt draws on (a printer, a
// PDF writer, a preview's printer): lines of the current font's height from the
// top of the page, print columns one average character wide. A line of text
// that does not fit at the foot of a page begins the next page; an empty line
// that does not fit is dropped. A new page asked for begins only with the next
// line of text. When the widest line would run past the right edge, the whole
// job is scaled down alike. The page's margins are at least 10 mm.
//
// QtPrintSink is that on a printer of its own, from the print dialog. A print
// to a file is drawn by Qt's PDF engine into a QSaveFile: the file named takes
// the place of an earlier one only once it is whole, and a cancelled or failed
// print leaves the earlier one as it was. A name that is not a regular file (a
// FIFO, a device) is refused before anything opens it. The file's bytes are
// synced to the disk on a thread of their own, `waiting` called meanwhile: the
// window goes on answering (a screen reader) however long the disk takes.

#include "files/PrintJob.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <functional>
#include <map>
#include <memory>

#include <QPrinter>

class QPdfWriter;
class QSaveFile;
class ReasonKeepingDevice;

class PageSink : public PrintSink
{
public:
    static constexpr qreal MinimumMarginMm = 10;

    // Lays out on `device`, which stays the caller's and outlives the sink.
    explicit PageSink(QPagedPaintDevice &device);
    ~PageSink() override;

    void setFontSize(int points) override;
    void emptyLine() override;
    void printAt(int column, const QString &text) override;
    void endLine() override;
    void newPage() override;
    void endDocument() override;
    void reserveWidth(int column, const QString &text) override;
    int pagesBegun() const override { return pages_; }
    bool failed() const override { return failed_; }
    QString error() const override { return error_; }
    void abort() override;

    // The factor the job is drawn at (1 unless the widest line needed less).
    qreal scale() const { return scale_; }

protected:
    // The device painted on, asked for before the first line: the one laid out
    // on, unless a sink draws elsewhere (a file); null (with the reason kept by
    // setError) when it cannot start.
    virtual QPagedPaintDevice *startDevice() { return &device_; }
    // The painting ended, whole when `drawn`: false (with the reason kept) when
    // what it went to could not keep it.
    virtual bool finishDevice(bool drawn) { return drawn; }
    // The job was cancelled after it started.
    virtual void cancelDevice() {}
    void setError(const QString &reason) { error_ = reason; }
    // The painter lets go of the device (before one of the sink's own goes).
    void endPainting();

private:
    // What a font size needs, found once: its metrics on the printer, and the
    // glyph and advance of each character met so far (text of the code page's
    // characters is laid out from these, not shaped again line after line).
    struct Glyph {
        quint32 index = 0; // 0: the font has none, the text is drawn the long way
        qreal advance = 0;
        bool known = false;
    };
    struct Face {
        qreal lineSpacing = 0, ascent = 0, averageCharWidth = 0;
        QRawFont raw;
        std::vector<Glyph> glyphs; // by character, of those laid out from the font
    };
    Face &face();
    // The advance of `text`, with its glyphs added to the run (from `x` on the
    // current line) when `draw`; false where a character needs shaping.
    bool layOut(const QString &text, qreal x, bool draw, qreal &advance);
    // Draws the glyphs gathered since the last run (of the page, one font size).
    void drawRun();

    bool ready();
    qreal lineHeight();
    qreal resolution() const { return device_.logicalDpiY(); }
    qreal pageHeight_ = 0;      // in the scaled units the job is drawn in, once begun
    std::map<int, Face> faces_; // by point size
    Face *face_ = nullptr;      // the current size's
    int facePoints_ = 0;
    QList<quint32> lineGlyphs_;
    QList<QPointF> linePositions_;
    int runPoints_ = 0; // the font size of the glyphs gathered
    void beginPage();

    QPagedPaintDevice &device_;            // what the job is laid out on
    QPagedPaintDevice *painted_ = nullptr; // what it is painted on, once begun
    QString error_;
    bool aborted_ = false;
    QPainter painter_;
    QFont font_;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    qreal widest_ = 0; // the widest line reserved, unscaled
    qreal scale_ = 1;
    int pages_ = 0;
    bool breakAsked_ = false;   // newPage() was called; the page begins with the next text
    qreal spaceAfterBreak_ = 0; // empty lines asked for since then
    bool pageFull_ = false;     // an empty line did not fit: the next text begins a page
    qreal x_ = 0;               // from the left of the printable area; 0 = nothing on the line yet
    qreal y_ = 0;               // top of the current line
};

class QtPrintSink : public PageSink
{
public:
    explicit QtPrintSink(std::unique_ptr<QPrinter> printer, std::function<void()> waiting = {});
    ~QtPrintSink() override;

    QString outputFile() const override;

protected:
    QPagedPaintDevice *startDevice() override;
    bool finishDevice(bool drawn) override;
    void cancelDevice() override;

private:
    // Syncs the file's bytes to the disk, calling waiting_ until it is done;
    // the system's word if that failed.
    QString syncFile();

    std::unique_ptr<QPrinter> printer_;
    std::function<void()> waiting_;
    // A print to a file: the PDF writer, into the device that keeps the
    // system's word for a failed write, into the file.
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<ReasonKeepingDevice> out_;
    std::unique_ptr<QPdfWriter> pdf_;
};
