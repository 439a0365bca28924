#include "platform/reglages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVector>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/windows1252.h"

namespace reglages {
namespace {
struct Entree {
    QString cle;
    QString valeur;
    int ligne = -1;  // the line of the file that holds it
};

struct Section {
    QString application;
    QString nom;
    QVector<Entree> entrees;
    QHash<QString, int> index;  // folded key -> position in entrees
    int derniere_ligne = -1;    // its header or last entry in its last block: where a new key goes
};

// What identifies one version of the file on disk: a safe rewrite gives a new inode.
struct Empreinte {
    bool existe = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t taille = 0;
    qint64 mtime_ns = 0;
    bool operator==(const Empreinte& o) const {
        return existe == o.existe && dev == o.dev && ino == o.ino && taille == o.taille && mtime_ns == o.mtime_ns;
    }
};

struct Magasin {
    QString chemin;
    bool charge = false;
    Empreinte empreinte;
    // The file's lines as they are on disk, each with its own line end: a write changes only
    // the line of the key it sets, every other byte stays.
    QVector<QByteArray> lignes;
    QVector<Section> sections;
    QHash<QString, int> index;  // folded "application/section" -> position in sections
};

Magasin& magasin() {
    static Magasin m;
    return m;
}

QString plier(const QString& s) { return s.toCaseFolded(); }
QString cle_section(const QString& application, const QString& section) {
    return plier(application) + QLatin1Char('/') + plier(section);
}

Empreinte empreinte(const QString& chemin) {
    Empreinte e;
    struct stat st;
    if (::stat(QFile::encodeName(chemin).constData(), &st) == 0) {
        e.existe = true;
        e.dev = st.st_dev;
        e.ino = st.st_ino;
        e.taille = st.st_size;
        e.mtime_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return e;
}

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

Section& section(Magasin& m, const QString& application, const QString& nom) {
    const QString k = cle_section(application, nom);
    auto it = m.index.constFind(k);
    if (it != m.index.constEnd()) return m.sections[*it];
    m.index.insert(k, m.sections.size());
    m.sections.append(Section{application, nom, {}, {}, -1});
    return m.sections.last();
}

// A key written twice in its section: the later line counts (and is the one a write changes).
void poser(Section& s, const QString& cle, const QString& valeur, int ligne) {
    const QString k = plier(cle);
    auto it = s.index.constFind(k);
    if (it != s.index.constEnd()) {
        s.entrees[*it].valeur = valeur;
        s.entrees[*it].ligne = ligne;
        return;
    }
    s.index.insert(k, s.entrees.size());
    s.entrees.append(Entree{cle, valeur, ligne});
}

bool utf8_valide(QByteArrayView octets) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texte = utf8(octets);
    Q_UNUSED(texte);  // the decoder checks only when taken as a string
    return !utf8.hasError();
}

// One line of the file: UTF-8 when it is valid UTF-8, else Windows-1252 (older files and hand
// edits), so no character is turned into a replacement one.
QString decoder_ligne(QByteArrayView octets) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8(octets);
    return utf8.hasError() ? windows1252::decoder(octets.toByteArray()) : texte;
}

// A line without its end ("\n", or "\r\n" from a file edited elsewhere).
QByteArrayView sans_fin(const QByteArray& ligne) {
    QByteArrayView v(ligne);
    if (v.endsWith('\n')) v.chop(1);
    if (v.endsWith('\r')) v.chop(1);
    return v;
}

void analyser(Magasin& m, const QByteArray& contenu) {
    m.lignes.clear();
    m.sections.clear();
    m.index.clear();
    for (qsizetype debut = 0; debut < contenu.size();) {
        const qsizetype fin = contenu.indexOf('\n', debut);
        const qsizetype suite = fin < 0 ? contenu.size() : fin + 1;
        m.lignes.append(contenu.mid(debut, suite - debut));
        debut = suite;
    }
    Section* courante = nullptr;
    for (int n = 0; n < m.lignes.size(); ++n) {
        const QString ligne = decoder_ligne(sans_fin(m.lignes[n]));
        const QString t = ligne.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString nom = t.mid(1, t.size() - 2);
            const int barre = nom.indexOf(QLatin1Char('/'));
            courante = barre < 0 ? nullptr : &section(m, nom.left(barre).trimmed(), nom.mid(barre + 1).trimmed());
            if (courante) courante->derniere_ligne = n;
            continue;
        }
        const int egal = ligne.indexOf(QLatin1Char('='));
        if (!courante || egal < 0) continue;
        const QString cle = ligne.left(egal).trimmed();
        if (cle.isEmpty()) continue;
        poser(*courante, cle, desechapper(ligne.mid(egal + 1)), n);
        courante->derniere_ligne = n;
    }
}

QByteArray fin_de_ligne(const QByteArray& voisine) {
    return voisine.endsWith("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

// The file's content with the key set: its own line changed (the text up to the "=" stays, in
// its own encoding), else a new line after the section's last entry, else a new section at the
// end. Every other line stays byte for byte.
QByteArray avec_valeur(const Magasin& m, const QString& application, const QString& nom_section,
                       const QString& cle, const QString& valeur) {
    QVector<QByteArray> lignes = m.lignes;
    const QString texte = echapper(valeur);
    auto s = m.index.constFind(cle_section(application, nom_section));
    const Entree* e = nullptr;
    if (s != m.index.constEnd()) {
        const Section& sec = m.sections[*s];
        auto i = sec.index.constFind(plier(cle));
        if (i != sec.index.constEnd()) e = &sec.entrees[*i];
    }
    if (e) {
        QByteArray& ligne = lignes[e->ligne];
        const QByteArrayView contenu = sans_fin(ligne);
        const QByteArray fin = ligne.mid(contenu.size());
        const QByteArray avant = contenu.first(contenu.indexOf('=') + 1).toByteArray();
        QByteArray nouvelle;
        if (utf8_valide(avant)) {
            nouvelle = avant + texte.toUtf8();
        } else if (windows1252::decoder(windows1252::encoder(texte)) == texte) {
            nouvelle = avant + windows1252::encoder(texte);  // a Windows-1252 line stays one
        } else {
            nouvelle = decoder_ligne(avant).toUtf8() + texte.toUtf8();
        }
        ligne = nouvelle + fin;
    } else if (s != m.index.constEnd()) {
        const int apres = m.sections[*s].derniere_ligne;
        if (!lignes[apres].endsWith('\n')) lignes[apres] += '\n';
        lignes.insert(apres + 1, cle.toUtf8() + '=' + texte.toUtf8() + fin_de_ligne(lignes[apres]));
    } else {
        const QByteArray fin = lignes.isEmpty() ? QByteArrayLiteral("\n") : fin_de_ligne(lignes.last());
        if (!lignes.isEmpty()) {
            if (!lignes.last().endsWith('\n')) lignes.last() += fin;
            lignes.append(fin);  // an empty line between sections
        }
        lignes.append('[' + application.toUtf8() + '/' + nom_section.toUtf8() + ']' + fin);
        lignes.append(cle.toUtf8() + '=' + texte.toUtf8() + fin);
    }
    return lignes.join();
}

// Brings the cached copy up to date with the file on disk.
void actualiser(Magasin& m) {
    const QString chemin = chemin_fichier();
    const Empreinte e = empreinte(chemin);
    if (m.charge && m.chemin == chemin && m.empreinte == e) return;
    m.chemin = chemin;
    m.empreinte = e;
    m.charge = true;
    QByteArray contenu;
    if (e.existe) {
        try {
            contenu = fichiers::lire_fichier(chemin);
        } catch (const Erreur&) {
            m.charge = false;  // unreadable now: try again next time
        }
    }
    analyser(m, contenu);
}

const QString* trouver(const Magasin& m, const QString& application, const QString& section,
                      const QString& cle) {
    auto s = m.index.constFind(cle_section(application.trimmed(), section.trimmed()));
    if (s == m.index.constEnd()) return nullptr;
    const Section& sec = m.sections[*s];
    auto e = sec.index.constFind(plier(cle.trimmed()));
    return e == sec.index.constEnd() ? nullptr : &sec.entrees[*e].valeur;
}

bool nom_valide(const QString& nom, const char* interdits) {
    const QString t = nom.trimmed();
    if (t.isEmpty()) return false;
    for (const char* c = interdits; *c; ++c)
        if (t.contains(QLatin1Char(*c))) return false;
    return !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'));
}
}  // namespace

QString chemin_fichier() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/Sonavel/reglages.ini");
}

QString lire(const QString& application, const QString& section, const QString& cle, const QString& defaut) {
    Magasin& m = magasin();
    actualiser(m);
    const QString* v = trouver(m, application, section, cle);
    return v ? *v : defaut;
}

namespace {
QString& erreur_ecriture() {
    static QString e;
    return e;
}
bool refuser(int numero) {
    erreur_ecriture() = Erreur::description_standard(numero);
    return false;
}
}  // namespace

QString derniere_erreur() { return erreur_ecriture(); }

bool ecrire(const QString& application, const QString& section, const QString& cle, const QString& valeur) {
    if (!nom_valide(application, "/]") || !nom_valide(section, "]") || !nom_valide(cle, "="))
        return refuser(err::AppelInvalide);
    const QString c = cle.trimmed();
    if (c.startsWith(QLatin1Char('[')) || c.startsWith(QLatin1Char(';')) || c.startsWith(QLatin1Char('#')))
        return refuser(err::AppelInvalide);
    // A value already stored as asked needs no write, hence no lock: a rewrite replaces the
    // file at once, so what is read here is one whole version of it.
    Magasin& m = magasin();
    actualiser(m);
    if (const QString* v = trouver(m, application, section, c); m.charge && v && *v == valeur) return true;
    const QString chemin = chemin_fichier();
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return refuser(err::CheminIntrouvable);
    // Both programs write this file: take in the other's changes under the lock.
    QLockFile verrou(chemin + QLatin1String(".lock"));
    if (!verrou.tryLock(3000))
        return refuser(::access(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData(), W_OK) != 0
                           ? fichiers::numero_erreur_systeme(errno)
                           : err::AccesCheminFichier);
    actualiser(m);
    if (!m.charge) return refuser(err::PermissionRefusee);  // never replace a file that could not be read
    if (const QString* v = trouver(m, application, section, c); v && *v == valeur) return true;
    const QByteArray contenu = avec_valeur(m, application.trimmed(), section.trimmed(), c, valeur);
    try {
        fichiers::reecrire_fichier(chemin, contenu);
    } catch (const Erreur& e) {
        erreur_ecriture() = e.description();
        return false;
    }
    analyser(m, contenu);
    m.empreinte = empreinte(chemin);
    return true;
}
}  // namespace reglages
