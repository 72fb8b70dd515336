#pragma once
// Prints on a QPrinter as a line printer would: lines of the current font's
// height from the top of the page, print columns one average character wide.
// A line of text that does not fit at the foot of a page begins the next page;
// an empty line that does not fit is dropped. A new page asked for begins only
// with the next line of text. When the widest line would run past the right
// edge, the whole job is scaled down alike. The page's margins are at least 10 mm.
//
// A print to a file is drawn by Qt's PDF engine into a QSaveFile: the file
// named takes the place of an earlier one only once it is whole, and a cancelled
// or failed print leaves the earlier one as it was. A name that is not a
// regular file (a FIFO, a device) is refused before anything opens it. The
// file's bytes are synced to the disk on a thread of their own, `waiting`
// called meanwhile: the window goes on answering (a screen reader) however
// long the disk takes.

#include "files/PrintJob.h"
#include "io/SystemError.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>

class QtPrintSink : public PrintSink
{
public:
    static constexpr qreal MinimumMarginMm = 10;

    explicit QtPrintSink(std::unique_ptr<QPrinter> printer, std::function<void()> waiting = {});
    ~QtPrintSink() override;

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
    QString outputFile() const override;
    void abort() override;

    // The factor the job is drawn at (1 unless the widest line needed less).
    qreal scale() const { return scale_; }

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
    // The paint device of a print to a file: a PDF writer into a QSaveFile.
    QPagedPaintDevice *startFile();
    qreal lineHeight();
    qreal pageHeight_ = 0;      // in the scaled units the job is drawn in, once begun
    std::map<int, Face> faces_; // by point size
    Face *face_ = nullptr;      // the current size's
    int facePoints_ = 0;
    QList<quint32> lineGlyphs_;
    QList<QPointF> linePositions_;
    int runPoints_ = 0; // the font size of the glyphs gathered
    void beginPage();

    // Syncs the file's bytes to the disk, calling waiting_ until it is done;
    // the system's word if that failed.
    QString syncFile();

    std::unique_ptr<QPrinter> printer_;
    std::function<void()> waiting_;
    std::unique_ptr<QSaveFile> file_;
    // Hands the PDF engine's bytes on to the file, keeping the system's word for
    // the first write that failed (the file device says only "Unknown error").
    class Out : public QIODevice
    {
    public:
        explicit Out(QFileDevice &file) : file_(file) { open(QIODevice::WriteOnly); }
        QString reason() const { return reason_; }

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 size) override
        {
            errno = 0;
            const qint64 written = file_.write(data, size);
            if (written != size && reason_.isEmpty())
                reason_ = systemError(errno ? errno : EIO);
            return written;
        }

    private:
        QFileDevice &file_;
        QString reason_;
    };
    std::unique_ptr<Out> out_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice *device_ = nullptr; // what is painted on: the printer, or the PDF writer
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
