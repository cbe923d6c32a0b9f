/*
 * Rewrites the metadata of a finished PDF without touching its bytes, by appending an incremental
 * update: new object bodies after the old end, an xref section with their offsets, and a trailer
 * whose /Prev points to the previous xref. AppendPdfUpdate finds the last trailer by a plain text
 * search and reuses its Info, Root and Size entries. AppendPdfInfo builds a new information
 * dictionary from TPdfMetadata, keeps Producer and CreationDate from the old one, and writes it
 * under the old dictionary's object number. PdfXmpMetadata renders the same fields as an XMP
 * packet.
 */
#include "report/PdfInfo.h"

#include <QRegularExpression>
#include <QString>

#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// A PDF text string: UTF-16BE with its byte order mark, written in hex.
QByteArray PdfText(const QString& text) {
  QByteArray bytes("<FEFF");
  // Each UTF-16 code unit becomes four hex digits; for example, "Aé" gives <FEFF004100E9>.
  for (QChar c : text) bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
  return bytes.toUpper() + '>';
}

QString Xml(const QString& text) {
  return text.toHtmlEscaped();
}

int TrailerNumber(const QByteArray& trailer, const char* key) {
  const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
  const auto match = pattern.match(QString::fromLatin1(trailer));
  // The number that follows the key in the trailer, or -1 when the key is absent.
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The value of a key in the old information dictionary (a literal string), or empty.
QByteArray OldValue(const QByteArray& pdf, int object, const char* key) {
  const QByteArray start = QByteArray::number(object) + " 0 obj";
  const qsizetype at = pdf.indexOf(start);
  if (at < 0) return {};
  const qsizetype end = pdf.indexOf("endobj", at);
  const QByteArray body = pdf.mid(at, end - at);
  const qsizetype k = body.indexOf(QByteArray("/") + key);
  if (k < 0) return {};
  const qsizetype open = body.indexOf('(', k);
  if (open < 0) return {};
  // Literal strings of the writer escape their parentheses.
  for (qsizetype i = open + 1; i < body.size(); ++i) {
    // A backslash skips the next byte, so an escaped parenthesis does not end the string.
    if (body[i] == '\\') {
      ++i;
    } else if (body[i] == ')') {
      // Returned with its parentheses, ready to be written as a value.
      return body.mid(open, i - open + 1);
    }
  }
  return {};
}

}  // namespace

QByteArray PdfXmpMetadata(const TPdfMetadata& m) {
  const QString xmp =
      QStringLiteral(
          "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
          "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
          "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
          "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
          "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>"
          "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
          "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
          "<dc:description><rdf:Alt><rdf:li "
          "xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>"
          "<dc:subject><rdf:Bag><rdf:li>%4</rdf:li></rdf:Bag></dc:subject>"
          "<pdf:Keywords>%4</pdf:Keywords>"
          "<xmp:CreatorTool>%5</xmp:CreatorTool>"
          "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
          .arg(Xml(m.Title), Xml(m.Author), Xml(m.Subject), Xml(m.Keywords), Xml(m.Creator));
  return xmp.toUtf8();
}

void AppendPdfUpdate(QByteArray& pdf, const TPdfObjects& objects) {
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startAt < trailerAt) throw Exception("The PDF has no trailer");
  const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
  const int info = TrailerNumber(trailer, "Info");
  const int root = TrailerNumber(trailer, "Root");
  const int size = TrailerNumber(trailer, "Size");
  bool ok = false;
  const qlonglong previous =
      pdf.mid(startAt + 9, pdf.indexOf("%%EOF", startAt) - startAt - 9).trimmed().toLongLong(&ok);
  if (root <= 0 || size <= 0 || !ok) throw Exception("The PDF has no trailer");

  QByteArray update;
  if (!pdf.endsWith('\n')) update += '\n';
  QByteArray xref = "xref\n";
  for (const auto& [number, body] : objects) {
    // Each object gets its own one-entry subsection. Its offset is the position its "N 0 obj" line
    // will have once the update is appended, padded to ten digits, with generation 0.
    xref += QByteArray::number(number) + " 1\n" +
            QByteArray::number(pdf.size() + update.size()).rightJustified(10, '0') + " 00000 n \n";
    update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const qsizetype xrefAt = pdf.size() + update.size();
  // /Size is copied unchanged, so the objects must reuse numbers the PDF already has.
  update += xref + "trailer\n<<\n/Size " + QByteArray::number(size) + "\n";
  if (info > 0) update += "/Info " + QByteArray::number(info) + " 0 R\n";
  update += "/Root " + QByteArray::number(root) + " 0 R\n/Prev " + QByteArray::number(previous) +
            "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
  pdf += update;
}

void AppendPdfInfo(QByteArray& pdf, const TPdfMetadata& m) {
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startAt < trailerAt) throw Exception("The PDF has no trailer");
  const int info = TrailerNumber(pdf.mid(trailerAt, startAt - trailerAt), "Info");
  // A PDF without an information dictionary also raises, since there is no object number to
  // replace.
  if (info <= 0) throw Exception("The PDF has no trailer");
  QByteArray dictionary = "<<\n";
  dictionary += "/Title " + PdfText(m.Title) + "\n";
  dictionary += "/Author " + PdfText(m.Author) + "\n";
  dictionary += "/Subject " + PdfText(m.Subject) + "\n";
  dictionary += "/Keywords " + PdfText(m.Keywords) + "\n";
  dictionary += "/Creator " + PdfText(m.Creator) + "\n";
  // These are carried over only when the old dictionary holds them as literal strings.
  for (const char* key : {"Producer", "CreationDate"}) {
    const QByteArray old = OldValue(pdf, info, key);
    if (!old.isEmpty()) dictionary += QByteArray("/") + key + " " + old + "\n";
  }
  dictionary += ">>";
  AppendPdfUpdate(pdf, {{info, dictionary}});
}

}  // namespace vzdia
