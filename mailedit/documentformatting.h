#pragma once

class QTextDocument;

namespace scrivo {

// True when the document holds anything plain text cannot keep: character styles,
// colours, fonts other than its default, paragraph alignment, indents or bullets,
// links and embedded pictures.
bool hasFormatting(const QTextDocument &document);

} // namespace scrivo
