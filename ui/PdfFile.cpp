/*
 * Writes a PDF incrementally. open reserves object numbers for the catalog, page tree and
 * resources and writes the header. text appends glyph runs to the current page, and endPage (also
 * run by beginPage) flushes each page as a compressed stream plus a page object. finish writes the
 * fonts, the reserved objects, an info object and the cross-reference index. Each object's byte
 * offset is recorded by object number when the object is begun, so objects may refer to numbers
 * reserved earlier.
 */
#include "ui/PdfFile.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Big-endian reads return 0 when the bytes lie outside the array, so a short or missing font table
// reads as zeros instead of reading past its end.
quint16 u16(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
qint16 s16(const QByteArray &b, qsizetype at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}
void put16(QByteArray &b, quint16 v)
{
    const char c[2] = {char(v >> 8), char(v)};
    b.append(c, 2);
}
void put32(QByteArray &b, quint32 v)
{
    const char c[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    b.append(c, 4);
}

// A number with at most two decimals, as content streams need them by the
// million (QByteArray::number goes through the locale-free double formatter).
void putNumber(QByteArray &b, qreal v)
{
    // Rounds to hundredths, then writes the integer part and at most two decimals with no trailing
    // zero. For example, 12.346 becomes 1235 and prints "12.35", 3.1 prints "3.1", 5 prints "5"
    // and -0.5 prints "-0.5".
    qint64 n = qRound64(v * 100);
    if (n < 0) {
        b.append('-');
        n = -n;
    }
    char digits[24];
    int i = sizeof digits;
    const int cents = int(n % 100);
    n /= 100;
    // The digits fill the buffer from its end backwards. The do-while writes "0" when the integer
    // part is zero.
    do {
        digits[--i] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    b.append(digits + i, qsizetype(sizeof digits) - i);
    if (cents != 0) {
        b.append('.');
        b.append(char('0' + cents / 10));
        if (cents % 10 != 0)
            b.append(char('0' + cents % 10));
    }
}

// Writes four uppercase hex digits of the low 16 bits, the form that glyph numbers and UTF-16
// units take in content and CMap strings.
void putHex4(QByteArray &b, quint32 v)
{
    static const char hex[] = "0123456789ABCDEF";
    const char c[4] = {hex[(v >> 12) & 15], hex[(v >> 8) & 15], hex[(v >> 4) & 15], hex[v & 15]};
    b.append(c, 4);
}

// A text string: UTF-16 with its byte order mark, in hex.
QByteArray textString(const QString &s)
{
    QByteArray b("<FEFF");
    for (const QChar c : s)
        putHex4(b, c.unicode());
    return b + '>';
}

// Sums the table's big-endian 32-bit words, wrapping on overflow. A final partial word is padded
// with zero bytes, so the three bytes 01 02 03 count as 0x01020300.
quint32 tableChecksum(const QByteArray &t)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? quint8(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

} // namespace

bool PdfFile::canEmbed(const QRawFont &font)
{
    if (!font.isValid())
        return false;
    // Every table that the subset and the font objects read must be present.
    for (const char *tag : {"glyf", "loca", "head", "hhea", "hmtx", "maxp"})
        if (font.fontTable(tag).isEmpty())
            return false;
    const QByteArray os2 = font.fontTable("OS/2");
    // A missing OS/2 table reads as fsType 0, which allows embedding.
    const quint16 fsType = u16(os2, 8);
    // Restricted licence (only bit 1 of the usage bits) or bitmaps only: not embedded.
    return (fsType & 0x000F) != 0x0002 && (fsType & 0x0200) == 0;
}

bool PdfFile::open(QSizeF pageSize, const QString &title)
{
    // Later writes check ok_, so after a failed open every other call writes nothing.
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!ok_)
        return false;
    title_ = title;
    mediaBox_ = "[0 0 ";
    putNumber(mediaBox_, pageSize.width());
    mediaBox_ += ' ';
    putNumber(mediaBox_, pageSize.height());
    mediaBox_ += ']';
    // offsets_ starts with entry 0 for the free object, so these three get numbers 1, 2 and 3.
    // They are reserved first so that page objects can name the page tree and resources before
    // finish writes them.
    catalogId_ = newObject();
    pagesId_ = newObject();
    resourcesId_ = newObject();
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return ok_;
}

int PdfFile::newObject()
{
    // An offset of 0 marks a reserved number whose object has not been written yet; beginObject
    // fills it in.
    offsets_.push_back(0);
    return int(offsets_.size() - 1);
}

void PdfFile::beginObject(int id)
{
    offsets_[size_t(id)] = offset_;
    write(QByteArray::number(id) + " 0 obj\n");
}

void PdfFile::write(QByteArrayView bytes)
{
    if (!ok_)
        return;
    // After one short write ok_ stays false and offset_ stops advancing. Every later call then
    // writes nothing, and finish returns false.
    ok_ = file_.write(bytes.data(), bytes.size()) == bytes.size();
    offset_ += bytes.size();
}

void PdfFile::writeStream(int id, const QByteArray &data, const QByteArray &dictionary)
{
    // Level 1: a page of a long tape is mostly the same few glyphs, which the
    // fastest level already packs to about a fifth.
    const QByteArray packed = qCompress(data, 1);
    // qCompress puts a four-byte length before the zlib data. Dropping it leaves the zlib stream
    // that /FlateDecode reads, and /Length is that stream's byte count.
    const QByteArrayView zlib = QByteArrayView(packed).sliced(4); // qCompress's length first
    beginObject(id);
    write("<<" + dictionary + "/Filter /FlateDecode /Length " + QByteArray::number(zlib.size()) + ">>\nstream\n");
    write(zlib);
    write("\nendstream\nendobj\n");
}

int PdfFile::addFont(const QRawFont &raw)
{
    // A face already added under the same family and style name gets its earlier number back, so
    // each face is embedded once.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].raw.familyName() == raw.familyName() && fonts_[i].raw.styleName() == raw.styleName())
            return int(i);
    Font f;
    f.raw = raw;
    f.head = raw.fontTable("head");
    f.hhea = raw.fontTable("hhea");
    f.hmtx = raw.fontTable("hmtx");
    f.maxp = raw.fontTable("maxp");
    f.loca = raw.fontTable("loca");
    f.glyf = raw.fontTable("glyf");
    f.cvt = raw.fontTable("cvt ");
    f.fpgm = raw.fontTable("fpgm");
    f.prep = raw.fontTable("prep");
    f.os2 = raw.fontTable("OS/2");
    // A units-per-em below 16 is raised to 16, so em() never divides by zero.
    f.unitsPerEm = std::max<quint16>(u16(f.head, 18), 16);
    f.glyphCount = u16(f.maxp, 4);
    f.unicode.assign(size_t(f.glyphCount), 0);
    // The Type0 object number is reserved now so the resources can name it, although writeFont
    // runs only in finish.
    f.objectId = newObject();
    // A subset's name begins with a tag of six capitals of its own.
    QByteArray name;
    for (const QChar c : raw.familyName() + raw.styleName())
        if (c.unicode() < 128 && c.isLetterOrNumber())
            name += char(c.unicode());
    // The hash of the name's ASCII letters and digits is mixed with the font's index, so faces
    // with the same name get different tags. Each of the six capitals takes four bits of the hash,
    // modulo 26.
    const size_t tag = qHash(name) ^ fonts_.size();
    QByteArray prefix;
    for (int i = 0; i < 6; ++i)
        prefix += char('A' + (tag >> (i * 4)) % 26);
    // A face whose name has no ASCII letters or digits is called Font after its tag.
    f.baseName = prefix + '+' + (name.isEmpty() ? QByteArray("Font") : name);
    fonts_.push_back(std::move(f));
    return int(fonts_.size() - 1);
}

void PdfFile::beginPage()
{
    // The previous page is flushed first; finish flushes the last page.
    if (pages_ > 0)
        endPage();
    ++pages_;
    page_.clear();
    // Forgetting the font makes the first text on each page set it again, because each page has a
    // content stream of its own.
    currentFont_ = -1;
}

void PdfFile::text(int font, qreal size, qreal x, qreal y, const quint32 *glyphs, const char16_t *chars,
                   qsizetype count)
{
    if (count <= 0 || font < 0 || size_t(font) >= fonts_.size())
        return;
    Font &f = fonts_[size_t(font)];
    // The text object opens with the page's first run. endPage closes it only when something was
    // drawn.
    if (page_.isEmpty())
        page_ += "BT\n";
    if (font != currentFont_ || size != currentSize_) {
        page_ += "/F" + QByteArray::number(font) + ' ';
        putNumber(page_, size);
        page_ += " Tf\n";
        currentFont_ = font;
        currentSize_ = size;
    }
    // Each run sets an absolute text matrix of scale 1 at (x, y), so no run depends on the
    // position of another.
    page_ += "1 0 0 1 ";
    putNumber(page_, x);
    page_ += ' ';
    putNumber(page_, y);
    page_ += " Tm<";
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 g = glyphs[i];
        putHex4(page_, g);
        // Only the first character seen for a glyph is kept for ToUnicode. A glyph number beyond
        // the face's count is drawn but not recorded, so the subset does not keep it.
        if (g < f.unicode.size() && f.unicode[g] == 0)
            f.unicode[g] = chars[i];
    }
    page_ += ">Tj\n";
}

void PdfFile::endPage()
{
    if (!page_.isEmpty())
        page_ += "ET\n";
    // A page with no text still gets an empty content stream and a page object.
    const int contents = newObject();
    writeStream(contents, page_);
    const int id = newObject();
    beginObject(id);
    write("<</Type /Page /Parent " + QByteArray::number(pagesId_) + " 0 R /MediaBox " + mediaBox_ + " /Resources " +
          QByteArray::number(resourcesId_) + " 0 R /Contents " + QByteArray::number(contents) + " 0 R>>\nendobj\n");
    pageIds_.push_back(id);
    page_.clear();
}

// The face cut down to the glyphs used (and those they are built of): every
// other glyph keeps its number but loses its outline, so text keeps the face's
// own glyph numbers.
QByteArray PdfFile::subset(const Font &f) const
{
    // A non-zero value at head offset 50 means 'loca' holds 32-bit byte offsets. Otherwise it
    // holds 16-bit values that are doubled to give byte offsets.
    const bool longOffsets = s16(f.head, 50) != 0;
    const auto glyphRange = [&](int g, quint32 &from, quint32 &to) {
        if (longOffsets) {
            from = u32(f.loca, qsizetype(g) * 4);
            to = u32(f.loca, qsizetype(g) * 4 + 4);
        } else {
            from = quint32(u16(f.loca, qsizetype(g) * 2)) * 2;
            to = quint32(u16(f.loca, qsizetype(g) * 2 + 2)) * 2;
        }
        // Ranges that run backwards or past the end of 'glyf' become empty, so the copy below
        // never reads outside the table.
        if (to < from || to > quint32(f.glyf.size()))
            from = to = 0; // a damaged entry is left empty
    };
    std::vector<bool> keep(size_t(f.glyphCount), false);
    // A depth-first walk starting from glyph 0 and every glyph drawn. keep[] stops a glyph from
    // being visited twice, which also ends any cycle among composite parts.
    std::vector<int> todo{0}; // glyph 0 is the face's "missing" glyph
    for (int g = 0; g < f.glyphCount; ++g)
        if (f.unicode[size_t(g)] != 0)
            todo.push_back(g);
    while (!todo.empty()) {
        const int g = todo.back();
        todo.pop_back();
        if (g < 0 || g >= f.glyphCount || keep[size_t(g)])
            continue;
        keep[size_t(g)] = true;
        quint32 from = 0, to = 0;
        glyphRange(g, from, to);
        // A glyph shorter than its 10-byte header, or whose first signed 16-bit value is
        // non-negative, has no parts to follow. Only a negative value starts the walk over parts.
        if (to - from < 10 || s16(f.glyf, from) >= 0)
            continue;
        // A composite glyph: its parts are kept too.
        qsizetype at = from + 10;
        // Each part record holds flags and a glyph number, then 4 or 2 argument bytes depending on
        // bit 0x0001. Then come 2, 4 or 8 more bytes, or none, depending on bits 0x0008, 0x0040
        // and 0x0080. The walk stops when bit 0x0020 is clear or the glyph's end is reached.
        for (;;) {
            const quint16 flags = u16(f.glyf, at);
            todo.push_back(u16(f.glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= qsizetype(to))
                break;
        }
    }
    QByteArray glyf, loca;
    // Every glyph keeps its 'loca' entry, and a dropped glyph's entry equals the next one, which
    // gives it zero length. Kept outlines are padded to four bytes, and n glyphs give n+1 long
    // offsets.
    for (int g = 0; g < f.glyphCount; ++g) {
        put32(loca, quint32(glyf.size()));
        if (!keep[size_t(g)])
            continue;
        quint32 from = 0, to = 0;
        glyphRange(g, from, to);
        glyf.append(f.glyf.constData() + from, to - from);
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    put32(loca, quint32(glyf.size()));
    QByteArray head = f.head;
    if (head.size() >= 54) {
        qToBigEndian<quint32>(0, head.data() + 8); // the whole-file checksum: not kept
        qToBigEndian<qint16>(1, head.data() + 50); // long offsets in 'loca'
    }
    // The tables a PDF's TrueType face needs, in tag order.
    const std::pair<const char *, const QByteArray *> tables[] = {
        {"cvt ", &f.cvt},  {"fpgm", &f.fpgm}, {"glyf", &glyf},   {"head", &head},  {"hhea", &f.hhea},
        {"hmtx", &f.hmtx}, {"loca", &loca},   {"maxp", &f.maxp}, {"prep", &f.prep}};
    // Empty tables are left out of both the directory and the count.
    int count = 0;
    for (const auto &t : tables)
        count += t.second->isEmpty() ? 0 : 1;
    // The directory's search fields come from the largest power of two not above the count. With 9
    // tables, power 8 and log2 3 give the fields 128, 3 and 144 - 128 = 16.
    int power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(count));
    put16(out, quint16(power * 16));
    put16(out, quint16(log2));
    put16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte record per table. Each record's
    // offset adds the padded sizes of the tables before it, e.g. 156 for the first of 9.
    quint32 at = 12 + 16 * quint32(count);
    QByteArray body;
    for (const auto &[tag, data] : tables) {
        if (data->isEmpty())
            continue;
        out.append(tag, 4);
        put32(out, tableChecksum(*data));
        put32(out, at + quint32(body.size()));
        put32(out, quint32(data->size()));
        body += *data;
        while (body.size() % 4)
            body.append('\0');
    }
    return out + body;
}

void PdfFile::writeFont(Font &f)
{
    const int type0 = f.objectId, cid = newObject(), descriptor = newObject(), file = newObject(),
              toUnicode = newObject();
    // Font units scale to thousandths of an em: with 2048 units per em, an advance of 1229 gives
    // 600.
    const auto em = [&](qreal units) { return QByteArray::number(qRound(units * 1000 / f.unitsPerEm)); };
    const auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };

    beginObject(type0);
    write("<</Type /Font /Subtype /Type0 /BaseFont /" + f.baseName + " /Encoding /Identity-H /DescendantFonts [" +
          ref(cid) + "] /ToUnicode " + ref(toUnicode) + ">>\nendobj\n");

    std::vector<int> used;
    for (int g = 0; g < f.glyphCount; ++g)
        if (f.unicode[size_t(g)] != 0)
            used.push_back(g);

    // Widths of the glyphs used, from the face's own metrics.
    const int metrics = std::max<int>(u16(f.hhea, 34), 1);
    QByteArray widths = "[";
    for (const int g : used) {
        // Each hmtx entry is four bytes with the advance first. Glyphs numbered past the hhea
        // metric count take the advance of the last entry.
        const quint16 advance = u16(f.hmtx, qsizetype(std::min(g, metrics - 1)) * 4);
        widths += QByteArray::number(g) + " [" + em(advance) + "]\n";
    }
    widths += ']';
    beginObject(cid);
    // Glyphs not listed in /W get the /DW width, which is half an em.
    write("<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.baseName +
          " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
          ref(descriptor) + " /CIDToGIDMap /Identity /DW " + em(f.unitsPerEm / 2) + " /W " + widths + ">>\nendobj\n");

    const qint16 ascent = s16(f.hhea, 4), descent = s16(f.hhea, 6);
    // The OS/2 cap height is read only from table version 2 onwards; earlier versions fall back to
    // the ascent.
    const qint16 capHeight = u16(f.os2, 0) >= 2 ? s16(f.os2, 88) : ascent;
    beginObject(descriptor);
    // The italic angle is the 16.16 fixed value at offset 4 of 'post', converted to a real. A
    // missing table gives 0.
    write("<</Type /FontDescriptor /FontName /" + f.baseName + " /Flags 4 /FontBBox [" + em(s16(f.head, 36)) + ' ' +
          em(s16(f.head, 38)) + ' ' + em(s16(f.head, 40)) + ' ' + em(s16(f.head, 42)) + "] /ItalicAngle " +
          QByteArray::number(qint32(u32(f.raw.fontTable("post"), 4)) / 65536.0) + " /Ascent " + em(ascent) +
          " /Descent " + em(descent) + " /CapHeight " + em(capHeight) + " /StemV 80 /FontFile2 " + ref(file) +
          ">>\nendobj\n");

    const QByteArray program = subset(f);
    // /Length1 is the uncompressed size of the font program; writeStream adds the compressed
    // /Length.
    writeStream(file, program, "/Length1 " + QByteArray::number(program.size()) + ' ');

    // Which characters the glyphs stand for, a hundred to a block.
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Each block holds at most 100 pairs, so 250 used glyphs give blocks of 100, 100 and 50.
    for (size_t i = 0; i < used.size(); i += 100) {
        const size_t n = std::min<size_t>(100, used.size() - i);
        cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            cmap += '<';
            putHex4(cmap, quint32(used[k]));
            cmap += "> <";
            putHex4(cmap, f.unicode[size_t(used[k])]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writeStream(toUnicode, cmap);
}

bool PdfFile::finish()
{
    if (!file_.isOpen())
        return false;
    // A document with no page begun still gets one empty page.
    if (pages_ == 0)
        beginPage();
    endPage();
    // Fonts are written after the last page, so every glyph drawn on any page is in the subset and
    // the ToUnicode map.
    for (Font &f : fonts_)
        writeFont(f);
    beginObject(resourcesId_);
    QByteArray fonts;
    for (size_t i = 0; i < fonts_.size(); ++i)
        fonts += "/F" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(fonts_[i].objectId) + " 0 R ";
    write("<</Font <<" + fonts + ">> /ProcSet [/PDF /Text]>>\nendobj\n");
    beginObject(pagesId_);
    QByteArray kids;
    kids.reserve(qsizetype(pageIds_.size()) * 10);
    for (const int id : pageIds_)
        kids += QByteArray::number(id) + " 0 R\n";
    write("<</Type /Pages /Count " + QByteArray::number(qulonglong(pageIds_.size())) + " /Kids [" + kids +
          "]>>\nendobj\n");
    beginObject(catalogId_);
    write("<</Type /Catalog /Pages " + QByteArray::number(pagesId_) + " 0 R>>\nendobj\n");
    const int info = newObject();
    beginObject(info);
    write("<</Producer " + textString(QStringLiteral("Quillocalc")) +
          (title_.isEmpty() ? QByteArray() : " /Title " + textString(title_)) + ">>\nendobj\n");
    const qint64 xref = offset_;
    // Object 0 is the head of the free list. Every other entry is that object's byte offset padded
    // to ten digits.
    QByteArray index = "xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) + "\n0000000000 65535 f \n";
    index.reserve(index.size() + qsizetype(offsets_.size()) * 20);
    for (size_t i = 1; i < offsets_.size(); ++i)
        index += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
    write(index + "trailer\n<</Size " + QByteArray::number(qulonglong(offsets_.size())) + " /Root " +
          QByteArray::number(catalogId_) + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
    // ok_ ends false if any write, the flush or the close failed.
    ok_ = ok_ && file_.flush();
    file_.close();
    ok_ = ok_ && file_.error() == QFileDevice::NoError;
    return ok_;
}

void PdfFile::discard()
{
    // The file is closed first so that the partly written file can be removed.
    file_.close();
    file_.remove();
}
