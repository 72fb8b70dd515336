#pragma once
// A PDF written straight from glyphs already laid out: pages of text in one
// TrueType face, embedded as a subset. The toolkit's own PDF engine writes every
// glyph as a text object of its own with two reals and compresses at its default
// level; a printed tape is tens of thousands of pages of short texts, so a print
// to a file writes its pages here instead (the printer's engine still draws
// anything that needs shaping, and every print that goes to a printer).
//
// Coordinates are PDF points from the page's bottom left.

#include <QByteArray>
#include <QFile>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <vector>

class PdfFile
{
public:
    explicit PdfFile(const QString &path) : file_(path) {}

    // Whether a face can go in a file of this kind: a TrueType face (outlines in
    // 'glyf') whose licence allows it to be embedded.
    static bool canEmbed(const QRawFont &font);

    // Creates the file; false when it cannot be.
    bool open(QSizeF pageSize, const QString &title);
    // The face's number for text(); the face must pass canEmbed.
    int addFont(const QRawFont &font);
    void beginPage();
    // Glyphs of `font` drawn at `size` points from the baseline point (x, y), each
    // standing for the character beside it (for copying and searching the text).
    void text(int font, qreal size, qreal x, qreal y, const quint32 *glyphs, const char16_t *chars, qsizetype count);
    int pages() const { return pages_; }
    // Ends the last page and writes the fonts and the index; false when any part
    // of the file could not be written.
    bool finish();
    // Closes the file and removes it.
    void discard();

private:
    struct Font {
        QRawFont raw;
        QByteArray head, hhea, hmtx, maxp, loca, glyf, cvt, fpgm, prep, os2;
        int objectId = 0;
        quint16 unitsPerEm = 1000;
        int glyphCount = 0;
        std::vector<char16_t> unicode; // by glyph; 0: not used
        QByteArray baseName;
    };
    int newObject();
    void beginObject(int id);
    void write(QByteArrayView bytes);
    void endPage();
    void writeStream(int id, const QByteArray &data, const QByteArray &dictionary = {});
    void writeFont(Font &font);
    QByteArray subset(const Font &font) const;

    QFile file_;
    bool ok_ = false;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_{0}; // by object number
    std::vector<int> pageIds_;
    std::vector<Font> fonts_;
    QByteArray page_;
    int pages_ = 0;
    int currentFont_ = -1;
    qreal currentSize_ = 0;
    QByteArray mediaBox_;
    QString title_;
    int catalogId_ = 0, pagesId_ = 0, resourcesId_ = 0;
};
