#pragma once
// Prints on a QPrinter as a line printer would: lines of the current font's
// height from the top of the page, print columns one average character wide.
// A line of text that does not fit at the foot of a page begins the next page;
// an empty line that does not fit is dropped. A new page asked for begins only
// with the next line of text. When the widest line would run past the right
// edge, the whole job is scaled down alike. The page's margins are at least 10 mm.
//
// A print to a PDF file whose texts need no shaping is written by PdfFile from
// the glyphs laid out here; anything else goes through the printer's engine.

#include "files/PrintJob.h"
#include "ui/PdfFile.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <map>
#include <memory>

class QtPrintSink : public PrintSink
{
public:
    static constexpr qreal MinimumMarginMm = 10;

    // `direct`: a print to a PDF file may be written without the printer's engine.
    explicit QtPrintSink(std::unique_ptr<QPrinter> printer, bool direct = true);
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
    void abort() override;

    // The factor the job is drawn at (1 unless the widest line needed less).
    qreal scale() const { return scale_; }
    // Whether the job went to the file without the printer's engine (known once begun).
    bool wroteDirectly() const { return pdf_ != nullptr; }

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
        int pdfFont = -1;
    };
    Face &face();
    // The advance of `text`, with its glyphs added to the run (from `x` on the
    // current line) when `draw`; false where a character needs shaping.
    bool layOut(const QString &text, qreal x, bool draw, qreal &advance);
    // Draws the glyphs gathered since the last run (of the page, one font size).
    void drawRun();

    bool ready();
    qreal lineHeight();
    qreal pageHeight_ = 0;      // in the scaled units the job is drawn in, once begun
    std::map<int, Face> faces_; // by point size
    Face *face_ = nullptr;      // the current size's
    int facePoints_ = 0;
    // From the job's units to the PDF's points, for a file written directly.
    qreal pdfScale_ = 1, pdfLeft_ = 0, pdfTop_ = 0;
    QList<quint32> lineGlyphs_;
    QList<QPointF> linePositions_;
    std::vector<char16_t> lineChars_; // the characters of the glyphs, for a PDF written directly
    bool simple_ = true;              // every text reserved is laid out without shaping
    bool direct_ = true;
    std::unique_ptr<PdfFile> pdf_;
    bool startDirect();
    // The glyphs laid out last, written as one text at the print column `x`.
    void writeText(qreal x);
    int runPoints_ = 0; // the font size of the glyphs gathered
    bool aborted_ = false;
    void beginPage();

    std::unique_ptr<QPrinter> printer_;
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
