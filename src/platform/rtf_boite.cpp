/*
 * Content goes in and out as RTF: loading, saving, TextRTF and printing all pass a QTextDocument
 * through the rtf codec. The selection's colour and font are merged into the current character
 * format, while the box's own back and text colours live in the widget palette. Pictures are
 * embedded as document resources under a new name and referenced by an image format at the cursor.
 * A mouse release reaches MouseUp after the toolkit has handled it.
 */
#include "platform/rtf_boite.h"

#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/couleurs.h"
#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/rtf.h"
#include "platform/rtf_commun.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    // The right button is the window's own pop-up menu (MouseUp), not the toolkit's.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void RichTextBox::LoadFile(const QString& chemin) { setTextRTF(fichiers::lire_fichier(chemin)); }

void RichTextBox::SaveFile(const QString& chemin) { fichiers::reecrire_fichier(chemin, TextRTF()); }

QByteArray RichTextBox::TextRTF() const { return rtf::ecrire(*document()); }

void RichTextBox::setTextRTF(const QByteArray& donnees) {
    rtf::lire(donnees, *document());
    // Loading is not an edit: the modified flag is cleared only after the codec has filled the
    // document, and the cursor returns to the start.
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    // Counted in document positions; 0 when only the insertion point is set.
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelColor(int32_t couleur) {
    QTextCharFormat f;
    f.setForeground(couleur_qt(couleur));
    mergeCurrentCharFormat(f);
}

void RichTextBox::setSelFont(const QString& nom, double taille, bool gras, bool italique, bool barre,
                             bool souligne) {
    QTextCharFormat f;
    // An empty name or a size of 0 or less leaves that part of the font unchanged, while weight,
    // italic, strike-out and underline are always set.
    if (!nom.isEmpty()) f.setFontFamilies(QStringList{nom});
    if (taille > 0) f.setFontPointSize(taille);
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italique);
    f.setFontStrikeOut(barre);
    f.setFontUnderline(souligne);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::inserer_image(const QString& chemin) {
    QByteArray octets;
    try {
        octets = fichiers::lire_fichier(chemin);
    } catch (const Erreur&) {
        return false;
    }
    QImage image;
    if (!image.loadFromData(octets)) return false;
    // Bytes the codec recognises as a picture kind are embedded as read; anything else the toolkit
    // could decode is re-encoded as PNG from the decoded image.
    if (rtf_commun::type_image(octets) == rtf_commun::TypeImage::Aucun) octets = rtf_commun::en_png(image);
    const QUrl nom = rtf_commun::nom_image_nouveau();
    document()->addResource(QTextDocument::ImageResource, nom, QVariant(octets));
    QTextImageFormat f;
    f.setName(nom.toString());
    // The picture's own pixel size, so it shows unscaled.
    f.setWidth(image.width());
    f.setHeight(image.height());
    textCursor().insertImage(f);
    return true;
}

void RichTextBox::setBackColor(int32_t couleur) {
    QPalette p = palette();
    p.setColor(QPalette::Base, couleur_qt(couleur));
    setPalette(p);
}

void RichTextBox::setForeColor(int32_t couleur) {
    QPalette p = palette();
    p.setColor(QPalette::Text, couleur_qt(couleur));
    setPalette(p);
}

bool RichTextBox::SelPrint(QPrinter& imprimante) const {
    // Through the codec, so the selection's pictures come along.
    QTextDocument a_imprimer;
    a_imprimer.setDefaultFont(document()->defaultFont());
    // Only the font is copied over; the selection's text and pictures arrive by way of the codec.
    rtf::lire(rtf::ecrire_selection(textCursor()), a_imprimer);
    a_imprimer.print(&imprimante);
    return imprimante.printerState() != QPrinter::Error;
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The toolkit finishes the release (selection, cursor) before the window's handler sees it.
    QTextEdit::mouseReleaseEvent(e);
    evenement::souris(MouseUp, e);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // This toolkit reads the first format offered without checking there is one: a clipboard
    // with no owner offers none, and the paste would crash. Nothing to paste does nothing.
    if (!source || source->formats().isEmpty()) return;
    QTextEdit::insertFromMimeData(source);
}
