/*
 * Test guards around the program's dialog boxes and launches, which go through interception hooks
 * in boites and lancement. Failures are reported through echec, which either collects them into
 * the innermost CaptureEchecs or fails the running Qt test. installer_gardes turns any box or
 * launch into a failure. A Repondeur or Lancements object replaces the hook for its lifetime,
 * answers from what the test prepared, and puts the previous hook back when destroyed, so these
 * objects nest in reverse order of creation. An event filter also fails the test when a modal
 * window appears during a timer tick.
 */
#include "support/repondeur.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "platform/timer.h"

namespace {
const char* nom_genre(boites::Genre g) {
    switch (g) {
        case boites::Genre::Message: return "message";
        case boites::Genre::Saisie: return "saisie";
        case boites::Genre::Ouvrir: return "ouverture";
        case boites::Genre::Enregistrer: return "enregistrement";
        case boites::Genre::Couleur: return "couleur";
        case boites::Genre::Police: return "police";
        case boites::Genre::Imprimante: return "imprimante";
    }
    // Reached only for a value outside the listed genres.
    return "?";
}

// The answer to a box nobody expected: its default button, or a cancel.
boites::Reponse reponse_imprevue(const boites::Demande& d) {
    boites::Reponse r;
    r.annule = true;
    // Message boxes get their style's default button code; boxes of other genres are only marked
    // cancelled.
    if (d.genre == boites::Genre::Message) r.code = boites::reponse_par_defaut(d.style);
    return r;
}

QString decrire(const boites::Demande& d) {
    return QStringLiteral("boîte de %1 imprévue, titre « %2 », texte « %3 », style %4")
        .arg(QLatin1String(nom_genre(d.genre)), d.titre, d.texte)
        .arg(d.style);
}
}  // namespace

namespace sonavel_test {
namespace {
CaptureEchecs* capture_active = nullptr;
}

// Captures form a stack through m_precedente: a nested capture takes the messages until it is
// destroyed, and then the outer one gets them again.
CaptureEchecs::CaptureEchecs() : m_precedente(capture_active) { capture_active = this; }
CaptureEchecs::~CaptureEchecs() { capture_active = m_precedente; }

void echec(const QString& message) {
    if (capture_active) {
        capture_active->m_messages << message;
        return;
    }
    // Only a test's first failure goes through qFail; later ones are printed as warnings, so the
    // first reason stays the reported one.
    if (!QTest::currentTestFailed()) QTest::qFail(message.toUtf8().constData(), __FILE__, __LINE__);
    else qWarning("%s", message.toUtf8().constData());
}

namespace {
// A modal window shown while a tick runs (a dialog run straight from the toolkit, a window
// shown modal) holds that tick and every timer's state behind it: the test fails.
class ModaleDansUnTick : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override {
        // Acts only on Show of a window while Timer reports a tick in progress; non-modal windows,
        // and modal windows outside a tick, pass.
        if (e->type() == QEvent::Show && objet->isWidgetType() && Timer::tick_en_cours()) {
            auto* w = static_cast<QWidget*>(objet);
            if (w->isWindow() && w->isModal())
                echec(QStringLiteral("fenêtre modale « %1 » ouverte pendant un tick").arg(w->windowTitle()));
        }
        // Returns false so the window still shows; the failure is only reported.
        return false;
    }
};
}  // namespace

void surveiller_les_ticks() {
    static bool installe = false;
    // Installed at most once per process, and only once a QApplication exists; qApp owns the
    // filter as its parent.
    if (installe || !qApp) return;
    installe = true;
    qApp->installEventFilter(new ModaleDansUnTick(qApp));
}

void installer_gardes() {
    boites::definir_interception([](const boites::Demande& d) {
        echec(decrire(d));
        // An unexpected box is both reported and answered, so the code under test can go on.
        return reponse_imprevue(d);
    });
    lancement::definir_interception([](const lancement::Demande& d) {
        echec(QStringLiteral("lancement imprévu de « %1 »").arg(d.cible));
        // An unexpected launch reports failure to its caller.
        return false;
    });
}
}  // namespace sonavel_test

Repondeur::Repondeur() {
    // The previous hook is kept and restored in the destructor, so Repondeurs must be destroyed in
    // reverse order of creation.
    m_precedente = boites::definir_interception([this](const boites::Demande& d) { return repondre(d); });
}

Repondeur::~Repondeur() {
    boites::definir_interception(std::move(m_precedente));
    // Answers still queued mean that the boxes they were prepared for never appeared.
    if (!m_reponses.empty())
        sonavel_test::echec(QStringLiteral("%1 réponse(s) préparée(s) sans boîte").arg(m_reponses.size()));
}

Repondeur& Repondeur::ajouter(Prevue::Type type, const std::function<void(boites::Reponse&)>& remplir) {
    boites::Reponse r;
    // remplir runs before ajouter returns, which is what lets the attendre_ lambdas capture their
    // arguments by reference.
    remplir(r);
    m_reponses.push_back(Prevue{type, r});
    return *this;
}

Repondeur& Repondeur::attendre_message(int code) {
    return ajouter(Prevue::Message, [&](boites::Reponse& r) { r.code = code; });
}
Repondeur& Repondeur::attendre_saisie(const QString& texte) {
    return ajouter(Prevue::Saisie, [&](boites::Reponse& r) { r.texte = texte; });
}
Repondeur& Repondeur::attendre_fichier(const QString& chemin, int index_filtre) {
    return ajouter(Prevue::Fichier, [&](boites::Reponse& r) {
        r.fichier = chemin;
        r.index_filtre = index_filtre;
    });
}
Repondeur& Repondeur::attendre_couleur(int32_t couleur) {
    return ajouter(Prevue::Couleur, [&](boites::Reponse& r) { r.couleur = couleur; });
}
Repondeur& Repondeur::attendre_police(const QFont& police) {
    return ajouter(Prevue::Police, [&](boites::Reponse& r) { r.police = police; });
}
Repondeur& Repondeur::attendre_impression(const QString& fichier_pdf) {
    return ajouter(Prevue::Impression, [&](boites::Reponse& r) { r.fichier = fichier_pdf; });
}
Repondeur& Repondeur::attendre_annulation() {
    return ajouter(Prevue::Annulation, [](boites::Reponse& r) { r.annule = true; });
}

QVector<Repondeur::Boite> Repondeur::messages() const {
    QVector<Boite> r;
    for (const Boite& b : m_boites)
        if (b.genre == boites::Genre::Message) r.append(b);
    return r;
}

boites::Reponse Repondeur::repondre(const boites::Demande& d) {
    // Every box is recorded first, unexpected ones included, so a test can inspect it after the
    // failure.
    m_boites.append(Boite{d.genre, d.texte, d.titre, d.style, d.defaut, d.dossier, d.filtre, d.fichier, d.flags, false});
    auto convient = [&d](Prevue::Type t) {
        switch (t) {
            case Prevue::Message: return d.genre == boites::Genre::Message;
            case Prevue::Saisie: return d.genre == boites::Genre::Saisie;
            case Prevue::Fichier: return d.genre == boites::Genre::Ouvrir || d.genre == boites::Genre::Enregistrer;
            case Prevue::Couleur: return d.genre == boites::Genre::Couleur;
            case Prevue::Police: return d.genre == boites::Genre::Police;
            case Prevue::Impression: return d.genre == boites::Genre::Imprimante;
            // A prepared cancellation answers a box of any genre.
            case Prevue::Annulation: return true;
        }
        return false;
    };
    // A mismatch leaves the queue as it was: with Message then Saisie queued, an Ouvrir box fails
    // and the Message answer still waits for the next box.
    if (m_reponses.empty() || !convient(m_reponses.front().type)) {
        m_boites.last().imprevue = true;
        sonavel_test::echec(decrire(d));
        return reponse_imprevue(d);
    }
    const boites::Reponse r = m_reponses.front().reponse;
    // Each answer is used once, in the order it was prepared.
    m_reponses.pop_front();
    return r;
}

Lancements::Lancements(bool r) : reussite(r) {
    m_precedente = lancement::definir_interception([this](const lancement::Demande& d) {
        m_demandes.append(d);
        // reussite is read at each launch, so a test can change it between launches.
        return reussite;
    });
}

Lancements::~Lancements() { lancement::definir_interception(std::move(m_precedente)); }
