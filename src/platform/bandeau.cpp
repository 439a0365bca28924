/*
 * Shows the main window's banner as a label holding either a QMovie or plain text. setMovie turns
 * the source into a file through fichier_pour, then deletes any previous movie. It falls back to
 * the text when no file is found or the file is not a valid movie. setTexte changes what is shown
 * only while no movie is set. On each resize the text is cut again to the new width, or the movie
 * is rescaled by ajuster_taille with its proportions kept. Looping works by restarting the movie
 * from its finished signal while m_boucle is set.
 */
#include "platform/bandeau.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>

#include "platform/chemins.h"

Bandeau::Bandeau(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

QString Bandeau::fichier_pour(const QString& source) {
    const QString s = source.trimmed();
    // A blank name or anything holding "://" gives "", so nothing is fetched and the banner shows
    // its text.
    if (s.isEmpty() || s.contains(QLatin1String("://"))) return QString();
    QString chemin = s;
    if (chemins::a_extension(chemin, QStringLiteral("swf"))) chemin = chemins::sans_extension(chemin) + QStringLiteral(".gif");
    if (QFileInfo(chemin).isRelative()) chemin = QFileInfo(chemin).absoluteFilePath();
    const QString sur_disque = chemins::chemin_sur_disque(chemin);
    // No picture when the path cannot be resolved or is not a regular file.
    if (sur_disque.isEmpty() || !QFileInfo(sur_disque).isFile()) return QString();
    return sur_disque;
}

void Bandeau::setMovie(const QString& source) {
    m_source = source;
    // The label lets go of the movie before it is deleted, so it never paints a freed movie.
    if (m_film) {
        m_film->stop();
        QLabel::setMovie(nullptr);
        delete m_film;
        m_film = nullptr;
    }
    m_fichier.clear();
    const QString fichier = fichier_pour(source);
    if (!fichier.isEmpty()) {
        auto* film = new QMovie(fichier, QByteArray(), this);
        if (film->isValid()) {
            m_film = film;
            m_fichier = fichier;
            // A movie that plays its frames once starts again while looping is on.
            connect(m_film, &QMovie::finished, this, [this] {
                if (m_boucle && m_film) m_film->start();
            });
            QLabel::setMovie(m_film);
            // Puts the first frame on screen without starting playback; Play starts it.
            m_film->jumpToFrame(0);
            ajuster_taille();
            return;
        }
        delete film;
    }
    afficher_texte();
}

void Bandeau::Play() {
    if (m_film) m_film->start();
}

void Bandeau::StopPlay() {
    if (m_film) m_film->setPaused(true);
}

bool Bandeau::Playing() const { return m_film && m_film->state() == QMovie::Running; }

int Bandeau::image_courante() const { return m_film ? m_film->currentFrameNumber() : 0; }

void Bandeau::setTexte(const QString& texte) {
    m_texte = texte;
    if (!m_film) afficher_texte();
}

// A text too long for the banner's place is cut with "…", whole in the tooltip.
void Bandeau::afficher_texte() {
    // Cut to the current content width, so a narrow banner shows "…" at the end.
    const QString court = fontMetrics().elidedText(m_texte, Qt::ElideRight, contentsRect().width());
    setText(court);
    setToolTip(court == m_texte ? QString() : m_texte);
}

QSize Bandeau::minimumSizeHint() const {
    if (m_film) return QLabel::minimumSizeHint();
    // Asks only for the width of "…", so the layout may shrink the text to that.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

QSize Bandeau::sizeHint() const { return m_film ? QLabel::sizeHint() : minimumSizeHint(); }

void Bandeau::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (!m_film) afficher_texte();
    ajuster_taille();
}

// The picture fills the banner's place, keeping its proportions.
void Bandeau::ajuster_taille() {
    if (!m_film) return;
    const QSize origine = QImageReader(m_fichier).size();
    // Does nothing while the picture's size is unreadable or the banner has no area.
    if (origine.isEmpty() || size().isEmpty()) return;
    m_film->setScaledSize(origine.scaled(size(), Qt::KeepAspectRatio));
}
