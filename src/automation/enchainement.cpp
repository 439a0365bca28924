// The list chaining: each tick follows the deck on air and, at its mix point or at the end of
// the track, starts the next entry of the list on the next deck of the ring: at once for a
// short track, through a list zap with a fade for a longer one. Also the play-over watch of a
// jingle mixed over the deck on air, and the file check of an entry about to be played.
#include <cmath>

#include "automation/choix_entree.h"
#include "automation/entree_disque.h"
#include "automation/insertion.h"
#include "automation/avis.h"
#include "config/etat.h"
#include "decks/commun.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/evenements.h"
#include "platform/erreur.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"
#include "windows/mini_lecteur.h"

using namespace Radio;

namespace {
const QString ChargementRapide = QStringLiteral("Chargement rapide");
// A prepared successor started after a longer wait starts its sound about that late: it is
// loaded again instead, within the chaining's look ahead of the end.
constexpr double AttenteMax = 0.2;

// A track on air that ends before the next tick: the chaining looks again just after its end,
// so an entry shorter than a tick is followed when it ends, not up to a tick later.
void revoir_a_la_fin(Radio_FM& f) {
    const int n = lecteur_en_cours;
    if (n < 1 || n > 3 || !f.Timer4.Enabled()) return;
    const TypeLecteur& l = f.deck(n).lecteur;
    if (l.position.estNul()) return;
    const double reste = l.position.Duration() - l.position.CurrentPosition() - decks::avance_fin();
    // A stream that ended already (its successor's preparation outlasted it) is looked at now.
    const int ms = reste <= 0 ? 0 : int(std::ceil(reste * 1000)) + 20;
    if ((reste <= 0 && l.position.Duration() <= 0) || ms >= f.Timer4.Interval()) return;
    // The graph is named, not held: a deck released meanwhile lets it go.
    const void* graphe = l.graphe.objet().get();
    decks::plus_tard(ms, &f, [&f, n, graphe] {
        // Only for that track still on air: a change-over or a stop meanwhile has its own ticks.
        if (f.Timer4.Enabled() && lecteur_en_cours == n && f.deck(n).lecteur.graphe.objet().get() == graphe)
            evenement::utilisateur([&f] { f.Timer4.declencher(); });
    });
}

// The deck already holds that entry, loaded ahead by the sequencer and not started: loading it
// again would hold the change-over's tick on the window thread for a second load.
bool deja_charge(Radio_FM& f, int n) {
    ControlesLecteur d = f.deck(n);
    return charge_ecoute != Vrai && !chemin_entree_liste.isEmpty() && d.chemin == chemin_entree_liste &&
           d.fin_lecture == enreg_destinataire.fin_lecture && !d.lecteur.graphe.estNul() &&
           !d.lecteur.position.estNul() && d.lecteur.graphe.GetState(0) == etat_graphe::Arrete;
}
}  // namespace

void Radio_FM::Timer4_Timer() {
    const avis::DansUnTic tic;
    decks::ecrire_separateurs(*this);
    try {
        if (Active_audio_jingles.Checked()) {
            // A jingle plays over the deck on air: only its end is watched.
            const int s = lecteur_superpose;
            if (s >= 1 && s <= 3) {
                ControlesLecteur j = deck(s);
                j.barre.setValue(decks::secondes_entieres(j.lecteur.position.CurrentPosition()));
                if (decks::secondes_entieres(j.lecteur.position.CurrentPosition()) !=
                    decks::secondes_entieres(j.lecteur.position.Duration()))
                    return;
                j.barre.setValue(0);
                j.mix_special.setEnabled(true);
                if (lecteur_en_cours >= 1 && lecteur_en_cours <= 3)
                    deck(lecteur_en_cours).volume.setValue(valeur_slider_sauve(lecteur_en_cours));
            } else {
                Label10.setCaption(ChargementRapide);
            }
            Active_audio_jingles.setChecked(false);
            return;
        }
        if (lecture_gestionnaire == Vrai) return;

        Liste_son& l = Liste_son::instance();
        const QString numero = QString::number(lecteur_en_cours);
        l.Label13.setCaption(rt::Time());
        Label10.setCaption(QStringLiteral(" Mix liste : Play ") + numero);
        Label7.setCaption(QStringLiteral("Play ") + numero + QStringLiteral(" : liste mix a ") + seconde_mix_liste);
        const int n = lecteur_en_cours;
        if (n < 1 || n > 3) {
            etat_lecture.placer_element(nullptr);
            return;
        }
        const int m = lecteur_suivant(n);
        ControlesLecteur c = deck(n);
        // A deck on air left without a graph (released between two ticks, while a list is
        // closed and loaded) has nothing more to play: its track is over and the list goes
        // on, where reading its position would stop the list.
        const bool sans_graphe = c.lecteur.graphe.estNul();
        const double lu = sans_graphe ? 0 : c.lecteur.position.CurrentPosition();
        const double longueur_lue = sans_graphe ? 0 : c.lecteur.position.Duration();
        const int16_t position = decks::secondes_entieres(lu);
        l.Label3.setCaption(QStringLiteral("( ") + QString::number(position) + QStringLiteral(" / ") +
                            QString::number(rt::CInt(c.duree.Caption()) - superposition) + QStringLiteral(" )"));
        const int16_t longueur = decks::secondes_entieres(longueur_lue);
        mini_lecteur::instance().Label1.setText(QString::number(longueur - position));
        Label5.setCaption(QString::number(position));
        c.barre.setValue(position);

        const int32_t duree = rt::CInt(c.duree.Caption());
        // The stream has ended when its position reads its length: a track shorter than a
        // second gives its bar no maximum of its own and shows a length of 0, so neither the
        // bar nor the mix second would ever say it is over.
        // A stream within the chaining's look ahead of its end is over: the next load and start
        // (the window thread's work and the sound output's own delay) take about as long, so
        // no silence opens.
        const bool fin_barre = sans_graphe || c.barre.Percent() == 100 || lu >= longueur_lue - decks::avance_fin();
        if (!fin_barre) seconde_mix_liste = QString::number(duree - superposition);
        const QString tag = QStringLiteral(" - B") + QString::number(m);
        const choix::Bascule bascule = choix::bascule(duree, rt::CInt(Label5.Caption()), superposition, valeur_max_jingles, fin_barre);
        // An insertion due goes in before the next entry is chosen, so that it is that entry.
        if (bascule != choix::Bascule::Attendre && bascule != choix::Bascule::Effacer) insertion::due_avant_le_choix();
        switch (bascule) {
        case choix::Bascule::Attendre:
            revoir_a_la_fin(*this);
            return;
        case choix::Bascule::Effacer:
            etat_lecture.placer_element(nullptr);
            revoir_a_la_fin(*this);
            return;
        case choix::Bascule::Zap: {
            superposition = Mix;
            Timer1.setEnabled(true);
            Timer3.setEnabled(true);
            zapper_liste(n);
            if (lecteur_en_cours != n) noter_passage_enchaine();
            return;
        }
        case choix::Bascule::Jingle:
        case choix::Bascule::FinPiste:
            // No fade runs over the change-over of a short track; one still running from a
            // zap ends now, so its outgoing deck does not play on at a frozen level.
            if (bascule == choix::Bascule::Jingle) {
                if (Timer3.Enabled() && Timer3.Interval() != 0) terminer_fondu();
                Timer3.setEnabled(false);
            }
            if (ordre_aleatoire == Faux) {
                etat_lecture.suivante();
            } else if (entree_tiree_au_hasard != Vrai || etat_lecture.curseur_perdu()) {
                // The sequencer drew nothing for this change-over (a track too short for its
                // preparation second), or the row it drew has left the list: the row the
                // cursor names would be any row, played or not.
                tirer_sans_repetition(tag + QStringLiteral(" Nul"), tag + QStringLiteral(" Ok"));
            }
            break;
        }

        // The next playable row from here on.
        auto lire_ligne = [&] {
            etat_lecture.revenir_en_tete_apres_la_fin();
            chemin_entree_liste = l.ListView1.ListItem(index_liste_en_cours())->text(0);
        };
        // In random order a row that cannot be played is replaced by a draw, never by the row
        // below it.
        auto suivante = [&] {
            if (ordre_aleatoire == Vrai)
                tirer_sans_repetition(tag + QStringLiteral(" Nul"), tag + QStringLiteral(" Ok"));
            else
                etat_lecture.suivante();
            lire_ligne();
        };
        lire_ligne();
        // After short entries in a row, the next deck may still play the overlap of the entry
        // before them: it plays on out of the deck.
        decks::laisser_finir(deck(m).lecteur, deck(m).fin_lecture);
        charger_entree_jouable(m, [&] { chercher_entree_jouable(suivante); }, suivante);
        // The successor prepared as a short entry started starts as it stands if it has not
        // waited long: a longer wait would put that much silence before it. One under a second
        // itself is built again (one left waiting told its end late).
        const bool tel_quel = deja_charge(*this, m) && prepare_court.lecteur == m && !sans_graphe &&
                              decks::attente_preparation(lu) <= AttenteMax &&
                              prepare_court.graphe.lock() == deck(m).lecteur.graphe.objet() &&
                              prepare_court.en_ondes.lock() == c.lecteur.graphe.objet() &&
                              deck(m).lecteur.position.Duration() >= 1.0;
        prepare_court = {};
        jouer(m, tel_quel);
        noter_passage_enchaine();
        c.titre.setCaption(QStringLiteral(" - En attente"));
        l.Image2.setEnabled(true);
        l.Label12.setCaption(QStringLiteral("Zapping autorisé"));
        mini_lecteur::instance().Command2.setEnabled(true);
        l.ListView1.EnsureVisible(element_courant());
        l.ListView1.setSelectedItem(element_courant());
        Timer1.setEnabled(true);
        preparer_apres_entree_courte();
        revoir_a_la_fin(*this);
    } catch (const Erreur& e) {
        const QString description = e.description();
        try {
            Timer4.setEnabled(false);
            stoppe_liste();
            signaler_erreur_tick(QStringLiteral("T4"), description);
        } catch (const Erreur&) {
            // Never out of a timer tick.
        }
    }
}

void Radio_FM::noter_passage_enchaine() {
    lecteur_enchaine = lecteur_en_cours;
    graphe_enchaine = lecteur_en_cours >= 1 && lecteur_en_cours <= 3 ? deck(lecteur_en_cours).lecteur.graphe.objet()
                                                                     : std::shared_ptr<GrapheFiltres>();
    position_enchaine = 0;
    try {
        if (!graphe_enchaine.expired()) position_enchaine = deck(lecteur_en_cours).lecteur.position.CurrentPosition();
    } catch (const Erreur&) {
    }
}

bool Radio_FM::zap_du_passage(int depuis) {
    // Only the operator's zap: the chaining's own zap is the change-over.
    if (avis::dans_un_tic() || depuis != lecteur_enchaine || depuis != lecteur_en_cours) return false;
    const TypeLecteur& d = deck(depuis).lecteur;
    if (d.graphe.estNul() || d.position.estNul() || d.graphe.objet() != graphe_enchaine.lock()) return false;
    // The change-over's second: a click that waited behind its load, or came as it sounded,
    // was meant for the entry it ended. Counted from where the entry started: one with a start
    // point starts there, not at 0.
    try {
        if (d.position.CurrentPosition() - position_enchaine >= 1.0) return false;
    } catch (const Erreur&) {
        return false;
    }
    Liste_son& l = Liste_son::instance();
    l.Image2.setEnabled(true);
    l.Label12.setCaption(QStringLiteral("Zapping autorisé"));
    return true;
}

void Radio_FM::chercher_entree_jouable(const std::function<void()>& suivante) {
    Liste_son& l = Liste_son::instance();
    choix::Passe passe;
    for (;;) {
        const int32_t lignes = l.ListView1.ListCount();
        detecte_fichier_liste();
        const int32_t restantes = l.ListView1.ListCount();
        if (!choix::a_sauter(chemin_entree_liste, dernier_chemin_liste, restantes)) return;
        // A missing file left the list: the rows after it moved up.
        if (restantes < lignes) passe.recommencer();
        if (!passe.encore(index_liste_en_cours(), restantes)) throw Erreur(5, choix::aucune_entree());
        suivante();
    }
}

void Radio_FM::charger_entree_jouable(int n, const std::function<void()>& chercher,
                                       const std::function<void()>& suivante) {
    Liste_son& l = Liste_son::instance();
    // Each failed load removes a row or, when it was only slow, is never tried again here, so
    // the list runs out before this loops for ever.
    QSet<QString> lents;
    for (;;) {
        chercher();
        if (lents.contains(chemin_entree_liste)) throw Erreur(5, choix::aucune_entree());
        etat_lecture.placer_element(l.ListView1.ListItem(index_liste_en_cours()));
        etat_lecture.preparer_curseur();
        l.lire_enreg_destinataire();
        erreur_chargement_liste = Faux;
        if (deja_charge(*this, n)) return;
        charger_liste(n);
        if (erreur_chargement_liste != Vrai) return;
        erreur_chargement_liste = Faux;
        ControlesLecteur d = deck(n);
        decks::liberer(d.lecteur);
        d.chemin.clear();
        if (chargement_liste_lent == Vrai)
            passer_entree_lente(lents);
        else
            retirer_entree_liste();
        suivante();
    }
}

void Radio_FM::detecte_fichier_liste() {
    decks::ecrire_separateurs(*this);
    const QString& b = double_saut;
    auto non_trouve = [&] {
        err_form& f = err_form::instance();
        f.Label1.setCaption(QStringLiteral("Recherche de fichier") + b + chemin_entree_liste + saut_ligne +
                            QStringLiteral("Ce fichier est NON TROUVE !"));
        f.Show();
        chemin_entree_liste.clear();
    };
    try {
        Text2.setText(chemin_entree_liste);
        const QString chemin = rt::Trim(chemin_entree_liste);
        if (choix::chemin_reseau(chemin)) return;
        QString dossier;
        const std::optional<QString> fichier = entree_disque::chercher(chemin, dossier);
        // A bare name names no folder: it goes on as it is.
        if (!fichier) return;
        if (fichier->isEmpty()) {
            retirer_ligne_en_cours();
            err_form& f = err_form::instance();
            f.Label1.setCaption(QStringLiteral("Recherche de fichier valide ") + b + chemin_entree_liste + b +
                                QStringLiteral("Ce fichier est non trouvé ou non valide !") + saut_ligne +
                                QStringLiteral("Il a été supprimé de la liste."));
            f.Show();
            chemin_entree_liste.clear();
            return;
        }
        Text2.setText(dossier);
        chemin_entree_liste = *fichier;
    } catch (const Erreur&) {
        non_trouve();
    }
}
