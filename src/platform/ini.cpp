/*
 * Parses a profile file's bytes into lines that keep their own ends, then into sections and
 * entries indexed by folded name. It writes one key by copying those lines and changing or
 * inserting only one of them. The constructor records each entry's line number and each section's
 * last line, which is where a new key follows. avec_valeur reads only that index and the stored
 * lines, so a Fichier never changes after it is built. ecrire checks the names, reads the file (or
 * starts from nothing) and hands the new bytes to fichiers::reecrire_fichier.
 */
#include "platform/ini.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/windows1252.h"

namespace ini {
namespace {
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Each part between "/" is trimmed before folding, so " Son / Piste " and "son/piste" give the
// same key, "son/piste".
QString plier_section(const QString& nom) {
    QStringList parties = nom.split(QLatin1Char('/'));
    for (QString& p : parties) p = p.trimmed();
    return parties.join(QLatin1Char('/')).toCaseFolded();
}
QString plier_cle(const QString& cle) { return cle.trimmed().toCaseFolded(); }

// Single pass, one output per character, so a backslash is never escaped twice: a backslash
// followed by a line feed becomes four characters, "\\\n" with the n literal.
QString echapper(const QString& v) {
    QString r;
    r.reserve(v.size());
    for (QChar c : v) {
        if (c == QLatin1Char('\\')) r += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) r += QLatin1String("\\n");
        else if (c == QLatin1Char('\r')) r += QLatin1String("\\r");
        else r += c;
    }
    return r;
}

// Any escaped character other than n or r stands for itself, so "\\" gives "\". A backslash at the
// very end has nothing to escape and stays as it is.
QString desechapper(const QString& v) {
    QString r;
    r.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar c = v[++i];
            r += c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('r') ? QChar('\r') : c;
        } else {
            r += v[i];
        }
    }
    return r;
}

// The text of a line when it is valid UTF-8. A U+FEFF at its start stays a character: only
// the file's own byte order mark is skipped, by the caller.
std::optional<QString> utf8(QByteArrayView octets) {
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString texte = d(octets);
    if (d.hasError()) return std::nullopt;
    return texte;
}

QString decoder_ligne(QByteArrayView octets) {
    if (auto texte = utf8(octets)) return *texte;
    return windows1252::decoder(octets.toByteArray());
}

// A line without its end.
QByteArrayView sans_fin(const QByteArray& ligne) {
    QByteArrayView v(ligne);
    if (v.endsWith('\n')) v.chop(1);
    if (v.endsWith('\r')) v.chop(1);
    return v;
}
}  // namespace

Fichier::Fichier(const QByteArray& contenu, const QByteArray& fin_nouvelle) : fin_(fin_nouvelle) {
    // Splits so that each line keeps its end: "a\r\nb\rc" gives "a\r\n", "b\r" and "c". A CR
    // counts as the end of its own line unless an LF follows it.
    for (qsizetype debut = 0; debut < contenu.size();) {
        qsizetype fin = debut;
        while (fin < contenu.size() && contenu[fin] != '\n' && contenu[fin] != '\r') ++fin;
        if (fin < contenu.size()) fin += contenu[fin] == '\r' && fin + 1 < contenu.size() && contenu[fin + 1] == '\n' ? 2 : 1;
        lignes_.append(contenu.mid(debut, fin - debut));
        debut = fin;
    }
    // When no line has an end (an empty file or a single line), fin_nouvelle stays.
    for (const QByteArray& l : lignes_) {
        if (sans_fin(l).size() < l.size()) {
            fin_ = l.mid(sans_fin(l).size());  // the file's own line end
            break;
        }
    }
    // Keys before the first header belong to no section and are skipped.
    int courante = -1;
    for (int n = 0; n < lignes_.size(); ++n) {
        QByteArrayView octets = sans_fin(lignes_[n]);
        if (n == 0 && octets.startsWith(Bom)) octets = octets.sliced(Bom.size());
        const QString ligne = decoder_ligne(octets);
        const QString t = ligne.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;
        if (t.startsWith(QLatin1Char('['))) {
            const int ferme = t.indexOf(QLatin1Char(']'));
            // A "[" with no "]" is not a header: the line falls through and can still be read as a
            // key line.
            if (ferme > 0) {
                const QString nom = plier_section(t.mid(1, ferme - 1));
                // A section header seen again reuses its first section, so both blocks merge and
                // new keys go after the later block.
                courante = index_.value(nom, sections_.size());
                if (courante == sections_.size()) {
                    index_.insert(nom, courante);
                    sections_.append(Section());
                }
                sections_[courante].derniere_ligne = n;
                continue;
            }
        }
        // The key is taken from the untrimmed line and only then folded. The value keeps its
        // spaces.
        const int egal = ligne.indexOf(QLatin1Char('='));
        if (courante < 0 || egal < 0) continue;
        const QString cle = plier_cle(ligne.left(egal));
        if (cle.isEmpty()) continue;
        // A later duplicate key replaces the earlier entry, and its line is the one avec_valeur
        // rewrites.
        sections_[courante].entrees[cle] = Entree{desechapper(ligne.mid(egal + 1)), n};
        sections_[courante].derniere_ligne = n;
    }
}

const Fichier::Section* Fichier::trouver(const QString& section) const {
    const int i = index_.value(plier_section(section), -1);
    return i < 0 ? nullptr : &sections_[i];
}

const QString* Fichier::valeur(const QString& section, const QString& cle) const {
    const Section* s = trouver(section);
    if (!s) return nullptr;
    auto e = s->entrees.constFind(plier_cle(cle));
    return e == s->entrees.constEnd() ? nullptr : &e->valeur;
}

QByteArray Fichier::avec_valeur(const QString& section, const QString& cle, const QString& valeur) const {
    QVector<QByteArray> lignes = lignes_;
    const QString texte = echapper(valeur);
    const Section* s = trouver(section);
    const Entree* e = nullptr;
    if (s) {
        auto i = s->entrees.constFind(plier_cle(cle));
        if (i != s->entrees.constEnd()) e = &*i;
    }
    // A line that had no end gets the file's before another follows it.
    auto terminer = [this](QByteArray& l) {
        if (sans_fin(l).size() == l.size()) l += fin_;
    };
    // Existing key: everything up to and including "=" and the line end are kept, and only the
    // value bytes change.
    if (e) {
        QByteArray& ligne = lignes[e->ligne];
        const QByteArrayView contenu = sans_fin(ligne);
        const QByteArray fin = ligne.mid(contenu.size());
        // "=" is one byte in both encodings and part of no other character.
        const QByteArray avant = contenu.first(contenu.indexOf('=') + 1).toByteArray();
        QByteArray nouvelle;
        if (utf8(contenu)) {
            nouvelle = avant + texte.toUtf8();
        } else {
            const QString voulue = windows1252::decoder(avant) + texte;
            const QByteArray ansi = avant + windows1252::encoder(texte);
            // Windows-1252 while the page holds the value and the line cannot be taken for UTF-8.
            nouvelle = decoder_ligne(ansi) == voulue ? ansi : voulue.toUtf8();
        }
        ligne = nouvelle + fin;
    } else if (s) {
        const int apres = s->derniere_ligne;
        terminer(lignes[apres]);
        const QByteArray fin = lignes[apres].mid(sans_fin(lignes[apres]).size());
        lignes.insert(apres + 1, cle.toUtf8() + '=' + texte.toUtf8() + fin);
    } else {
        // In an empty file the header is the first line, with no blank line before it.
        if (!lignes.isEmpty()) {
            terminer(lignes.last());
            lignes.append(fin_);  // an empty line between sections
        }
        lignes.append('[' + section.toUtf8() + ']' + fin_);
        lignes.append(cle.toUtf8() + '=' + texte.toUtf8() + fin_);
    }
    // Lines are joined with no separator because each one already carries its end.
    return lignes.join();
}

bool noms_valides(const QString& section, const QString& cle) {
    auto valide = [](const QString& nom, QLatin1Char interdit) {
        const QString t = nom.trimmed();
        return !t.isEmpty() && !t.contains(interdit) && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'));
    };
    const QString c = cle.trimmed();
    // A key starting with "[", ";" or "#" would read back as a header or a comment, and a "=" in
    // it or a "]" in a section would split the name differently.
    return valide(section, QLatin1Char(']')) && valide(cle, QLatin1Char('=')) && !c.startsWith(QLatin1Char('[')) &&
           !c.startsWith(QLatin1Char(';')) && !c.startsWith(QLatin1Char('#'));
}

void ecrire(const QString& chemin, const QString& section, const QString& cle, const QString& valeur,
            const QByteArray& fin_nouvelle) {
    if (!noms_valides(section, cle)) throw Erreur(err::AppelInvalide);
    // A missing file is treated as empty, so its added lines end with fin_nouvelle.
    const QByteArray contenu = QFileInfo::exists(chemin) ? fichiers::lire_fichier(chemin) : QByteArray();
    fichiers::reecrire_fichier(chemin, Fichier(contenu, fin_nouvelle).avec_valeur(section.trimmed(), cle.trimmed(), valeur));
}

}  // namespace ini
