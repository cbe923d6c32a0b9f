#pragma once

// The document information of a PDF written by Qt's PDF writer, which sets only the title and
// the creator: author, subject and keywords are added by an incremental update that replaces
// the writer's information dictionary (the writer's pages stay as they are, byte for byte).

#include <QByteArray>

#include <utility>
#include <vector>

#include "report/Report.h"

namespace vzdia {

// The XMP packet with the same metadata (Dublin Core title, creator, description, subject;
// PDF keywords; creator tool).
QByteArray PdfXmpMetadata(const TPdfMetadata& metadata);

// Appends to a complete PDF (cross-reference table and trailer naming /Info and /Root) an
// update whose information dictionary holds the metadata, keeping the producer and creation
// date the writer put there. Raises Exception when the PDF has no such trailer.
void AppendPdfInfo(QByteArray& pdf, const TPdfMetadata& metadata);

// Appends to a complete PDF an incremental update that gives the objects (number, and what
// stands between "N 0 obj" and "endobj") their new contents, with its cross-reference section
// and a trailer chained to the PDF's last one. Raises Exception when the PDF has no trailer
// naming /Size and /Root.
using TPdfObjects = std::vector<std::pair<qlonglong, QByteArray>>;
void AppendPdfUpdate(QByteArray& pdf, const TPdfObjects& objects);

}  // namespace vzdia
