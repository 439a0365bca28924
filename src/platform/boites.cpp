/*
 * Shows message boxes and input boxes. MsgBox and InputBox each describe their request as a
 * Demande and pass obtenir a lambda that opens the real dialog. obtenir answers without any window
 * during a timer tick, reporting the text through the avis callback or qWarning. Otherwise it
 * hands the request to an installed interception if there is one, or else opens the dialog, with
 * the toolkit's French translation installed once. It then raises the served window again. Bits
 * 0–2 of the style pick the buttons, bits 4–6 the icon, and bits 8–9 the rank of the default
 * button.
 */
#include "platform/boites.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/form.h"
#include "platform/gestionnaire_x.h"
#include "platform/programme.h"
#include "platform/timer.h"


namespace boites {
namespace {
Interception& hook() {
    static Interception h;
    return h;
}

// The buttons of a style, in their order on the box.
std::vector<int> boutons(int style) {
    // Style values 6 and 7 fall to the default case and give OK alone.
    switch (style & 7) {
        case 1: return {OK, Annuler};
        case 2: return {Abandonner, Reessayer, Ignorer};
        case 3: return {Oui, Non, Annuler};
        case 4: return {Oui, Non};
        case 5: return {Reessayer, Annuler};
        default: return {OK};
    }
}

QString libelle(int code) {
    switch (code) {
        case Annuler: return QStringLiteral("Annuler");
        case Abandonner: return QStringLiteral("Abandonner");
        case Reessayer: return QStringLiteral("Réessayer");
        case Ignorer: return QStringLiteral("Ignorer");
        case Oui: return QStringLiteral("Oui");
        case Non: return QStringLiteral("Non");
        default: return QStringLiteral("OK");
    }
}

QMessageBox::ButtonRole role(int code) {
    switch (code) {
        case Annuler: case Abandonner: return QMessageBox::RejectRole;
        case Non: return QMessageBox::NoRole;
        case Oui: return QMessageBox::YesRole;
        default: return QMessageBox::AcceptRole;
    }
}

QMessageBox::Icon icone(int style) {
    switch (style & 0x70) {
        case Critique: return QMessageBox::Critical;
        case Question: return QMessageBox::Question;
        case Exclamation: return QMessageBox::Warning;
        case Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// The answer when the box is closed without a button.
int reponse_fermeture(int style) {
    const std::vector<int> b = boutons(style);
    // Prefers Annuler, then Non, else the first button. For example, style 4 (Oui, Non) gives Non,
    // and style 2 (Abandonner, Réessayer, Ignorer) gives Abandonner.
    for (int code : {Annuler, Non})
        if (std::find(b.begin(), b.end(), code) != b.end()) return code;
    return b.front();
}

Demande demande_boite(Genre genre, const QString& texte, const QString& titre) {
    Demande d;
    d.genre = genre;
    d.texte = texte;
    d.titre = titre.isEmpty() ? titre_par_defaut() : titre;
    return d;
}

void traduire_dialogues_qt() {
    // The dialogs of the toolkit speak French when its translation is installed.
    static bool fait = false;
    // Runs once per process, and only after a QApplication exists. When the translation cannot be
    // loaded, the translator is deleted and the dialogs keep their default language.
    if (fait || !qApp) return;
    fait = true;
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}
}  // namespace

namespace {
std::function<void(const QString&)>& avis() {
    static std::function<void(const QString&)> a;
    return a;
}

// A box asked inside a tick: said, never shown (it would hold the tick until someone answers).
Reponse sans_boite(const Demande& d) {
    const QString& texte = d.texte.isEmpty() ? d.titre : d.texte;
    if (avis())
        avis()(texte);
    else
        qWarning("%s", qPrintable(texte));
    Reponse r;
    // A message answers its default button as if it had been clicked. An input counts as
    // cancelled, so InputBox returns "".
    r.annule = d.genre != Genre::Message;
    if (d.genre == Genre::Message) r.code = reponse_par_defaut(d.style);
    return r;
}
}  // namespace

void definir_avis(std::function<void(const QString& texte)> a) { avis() = std::move(a); }

Interception definir_interception(Interception interception) {
    // The previous interception is returned so the caller can put it back afterwards.
    Interception ancienne = std::move(hook());
    hook() = std::move(interception);
    return ancienne;
}

Reponse obtenir(const Demande& demande, const std::function<Reponse()>& fenetre) {
    // The tick check comes first, so even an installed interception is skipped during a tick.
    if (Timer::tick_en_cours()) return sans_boite(demande);
    if (hook()) return hook()(demande);
    traduire_dialogues_qt();
    // The window the box serves is back on top once the box closes: the window manager would
    // otherwise hand the focus, and the top, to whichever window it likes.
    // A window just asked for by a command and not yet active is the one the user is about to be
    // in.
    QWidget* demandee = Form::fenetre_demandee();
    // A QPointer, because the served window may be destroyed while the box is open; it then reads
    // as null and nothing is raised.
    const QPointer<QWidget> servie = demandee ? demandee : QApplication::activeWindow();
    const Reponse r = fenetre();
    if (servie && servie->isVisible()) {
        servie->raise();
        servie->activateWindow();
        gestionnaire_x::rendre_le_clavier(*servie, false);
    }
    return r;
}

QString texte_affiche(const QString& texte) {
    QString r;
    r.reserve(texte.size());
    // A CR LF or LF CR pair becomes one '\n', and a lone '\r' also becomes '\n'. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        const bool paire = i + 1 < texte.size() &&
                           ((c == QLatin1Char('\r') && texte[i + 1] == QLatin1Char('\n')) ||
                            (c == QLatin1Char('\n') && texte[i + 1] == QLatin1Char('\r')));
        if (paire) ++i;
        r += (paire || c == QLatin1Char('\r')) ? QChar('\n') : c;
    }
    return r;
}

int reponse_par_defaut(int style) {
    const std::vector<int> b = boutons(style);
    // For example, style 0x103 gives the buttons Oui, Non, Annuler and rank (0x103 >> 8) & 3 = 1,
    // so the default is Non. A rank past the last button falls back to the first.
    const size_t rang = size_t((style >> 8) & 3);
    return rang < b.size() ? b[rang] : b.front();
}

QString titre_par_defaut() { return programme::nom(); }

}  // namespace boites

int MsgBox(const QString& texte, int style, const QString& titre) {
    using namespace boites;
    Demande d = demande_boite(Genre::Message, texte, titre);
    d.style = style;
    const Reponse r = obtenir(d, [&] {
        QMessageBox boite(icone(style), d.titre, boites::texte_affiche(texte), QMessageBox::NoButton,
                          QApplication::activeWindow());
        boite.setTextFormat(Qt::PlainText);
        const std::vector<int> codes = boutons(style);
        std::vector<QPushButton*> poussoirs;
        for (int code : codes) poussoirs.push_back(boite.addButton(libelle(code), role(code)));
        const size_t rang = size_t((style >> 8) & 3);
        // The same rank rule as reponse_par_defaut, so Enter and the tick answer pick the same
        // button.
        boite.setDefaultButton(poussoirs[rang < poussoirs.size() ? rang : 0]);
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == reponse_fermeture(style)) boite.setEscapeButton(poussoirs[i]);
        boite.exec();
        Reponse choix;
        for (size_t i = 0; i < codes.size(); ++i)
            if (boite.clickedButton() == poussoirs[i]) choix.code = codes[i];
        return choix;
    });
    // A zero code, left when no listed button was clicked, is replaced by the close answer.
    return r.code != 0 ? r.code : reponse_fermeture(style);
}

QString InputBox(const QString& invite, const QString& titre, const QString& defaut, bool* annule) {
    using namespace boites;
    Demande d = demande_boite(Genre::Saisie, invite, titre);
    d.defaut = defaut;
    const Reponse r = obtenir(d, [&] {
        QInputDialog saisie(QApplication::activeWindow());
        saisie.setWindowTitle(d.titre);
        saisie.setLabelText(boites::texte_affiche(invite));
        saisie.setTextValue(defaut.left(LongueurSaisie));
        saisie.setOkButtonText(QStringLiteral("OK"));
        saisie.setCancelButtonText(QStringLiteral("Annuler"));
        // Wide enough for its whole title beside the window manager's buttons (the dialog's
        // layout sets its size from its fields).
        const int titre = QFontMetrics(QApplication::font()).horizontalAdvance(d.titre.trimmed()) + 160;
        for (QLineEdit* champ : saisie.findChildren<QLineEdit*>()) {
            champ->setMinimumWidth(titre);
            champ->setMaxLength(LongueurSaisie);
        }
        Reponse saisi;
        saisi.annule = saisie.exec() != QDialog::Accepted;
        saisi.texte = saisie.textValue();
        return saisi;
    });
    if (annule) *annule = r.annule;
    // A cancelled input gives "". Any other answer is cut to LongueurSaisie characters, including
    // one that comes from an interception.
    return r.annule ? QString() : r.texte.left(LongueurSaisie);
}
