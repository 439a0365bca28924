// The list sequencer: a fixed number of seconds before the mix point of the track on air it
// chooses the next entry (next in list order, or drawn at random without repeat), checks its
// file and loads it on the next deck of the ring, then switches itself off until the chaining
// has started that deck. Also the random draw that the chaining and the list zaps share.
#include <QApplication>

#include "automation/avis.h"
#include "automation/choix_entree.h"
#include "automation/entree_disque.h"
#include "automation/insertion.h"
#include "config/etat.h"
#include "decks/commun.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"
#include "windows/liste.h"

using namespace Radio;

namespace {
void montrer_err_form(const QString& texte) {
    err_form& f = err_form::instance();
    f.Label1.setCaption(texte);
    f.Show();
}
}  // namespace

void Radio_FM::tirer_sans_repetition(const QString& tag_nul, const QString& tag_ok) {
    const int32_t lignes = Liste_son::instance().ListView1.ListCount();
    const EtatLecture::Tirage t = etat_lecture.tirer();
    liste& h = liste::instance();
    if (t.historique_vide) {
        h.List1.Clear();
        h.List2.Clear();
    }
    const QVector<int32_t> tires = index_tires();
    h.Text1.setText(QString::number(tires.value(tires.size() - 1)));
    h.List1.Clear();
    for (int32_t r : tires) h.List1.AddItem(QString::number(r));
    for (int32_t rejete : t.rejetes) h.List2.AddItem(QString::number(rejete) + tag_nul);
    if (!t.rejetes.isEmpty()) h.Text2.setText(QStringLiteral("Oui ce nombre existe"));
    h.Text2.setText(QStringLiteral("Total index ( ") + QString::number(lignes) + QStringLiteral(")"));
    h.Label5.setCaption(QString::number(tires.size()));
    h.List2.AddItem(QString::number(t.index) + tag_ok);
    h.Label2.setCaption(QStringLiteral("Dans fichier ") + chemin_liste);
    h.Text3.setText(QString::number(t.index));
}

void Radio_FM::retirer_ligne_en_cours() { retirer_ligne(index_liste_en_cours()); }

void Radio_FM::retirer_ligne(int32_t ligne) {
    Liste_son& l = Liste_son::instance();
    // The owner moves a cursor on it to the row before and keeps the entry on air.
    l.ListView1.RemoveItem(ligne);
    l.sauve_tout();
}

void Radio_FM::retirer_entree_liste() { retirer_entree_liste(index_liste_en_cours()); }

void Radio_FM::retirer_entree_liste(int32_t ligne) {
    const QString& cr = saut_ligne;
    if (journal_actif != Faux) {
        ligne_journal = QStringLiteral(" fichier : ") + chemin_entree_liste + cr + QStringLiteral(" Non trouvé ou non valide");
        journal();
    }
    if (Liste_son::instance().ListView1.ListCount() == 0) throw Erreur(5, choix::aucune_entree());
    retirer_ligne(ligne);
    ligne_journal = QStringLiteral("Recherche de fichier valide ") + double_saut + chemin_entree_liste + cr +
                    QStringLiteral("Ce fichier est non trouvé ou non valide !") + double_saut +
                    QStringLiteral("Il a été supprimé de la liste.");
    montrer_err_form(ligne_journal);
    ligne_journal.clear();
}

void Radio_FM::passer_entree_lente(QSet<QString>& lents) {
    const QString& cr = saut_ligne;
    lents.insert(chemin_entree_liste);
    if (journal_actif != Faux) {
        ligne_journal = QStringLiteral(" fichier : ") + chemin_entree_liste + cr + QStringLiteral(" Chargement trop lent, passé");
        journal();
    }
    const QString texte = QStringLiteral("Chargement trop lent ") + double_saut + chemin_entree_liste + cr +
                          QStringLiteral("Ce fichier n'a pas pu être chargé à temps.") + double_saut +
                          QStringLiteral("Il reste dans la liste, la lecture continue avec l'entrée suivante.");
    // Said once: a notice already showing it is left as it is.
    if (!(err_form::existe() && err_form::instance().isVisible() && err_form::instance().Label1.Caption() == texte))
        montrer_err_form(texte);
    ligne_journal.clear();
}

void Radio_FM::Timer1_Timer() { preparer_entree_suivante(false); }

void Radio_FM::preparer_apres_entree_courte() {
    if (!Timer1.Enabled() || lecteur_en_cours < 1 || lecteur_en_cours > 3) return;
    try {
        // Its preparation second would come before the first tick that can see it, or never.
        if (rt::CInt(deck(lecteur_en_cours).duree.Caption()) - (superposition + prechargement_en_cours) > 0) return;
    } catch (const Erreur&) {
        return;  // the sequencer's own tick says what is wrong with the deck
    }
    const int m = lecteur_suivant(lecteur_en_cours);
    const std::shared_ptr<GrapheFiltres> avant = deck(m).lecteur.graphe.objet();
    prepare_court = {};
    preparer_entree_suivante(true);
    // Only a graph this preparation rendered.
    const std::shared_ptr<GrapheFiltres> charge = deck(m).lecteur.graphe.objet();
    if (charge && charge != avant && lecteur_en_cours >= 1 && lecteur_en_cours <= 3) {
        const TypeLecteur& en_ondes = deck(lecteur_en_cours).lecteur;
        prepare_court = {int16_t(m), charge, en_ondes.graphe.objet()};
        try {
            decks::noter_preparation(en_ondes.position.estNul() ? 0 : en_ondes.position.CurrentPosition());
        } catch (const Erreur&) {
            prepare_court = {};  // no wait to tell: the change-over loads it again
        }
    }
}

void Radio_FM::preparer_entree_suivante(bool sans_attendre) {
    if (a_mode_manuel.Checked() || lecture_gestionnaire == Vrai || coche2.Value()) return;
    const avis::DansUnTic tic;
    decks::ecrire_separateurs(*this);
    const QString& cr = saut_ligne;
    try {
        int d = 0;
        if (lecteur_en_cours >= 1 && lecteur_en_cours <= 3) {
            duree_lecteur_en_cours = rt::CInt(deck(lecteur_en_cours).duree.Caption());
            d = lecteur_en_cours;
            if (!sans_attendre) compteur();
        }
        if (!sans_attendre && !choix::moment_preparation(duree_lecteur_en_cours, superposition, prechargement_en_cours,
                                                         rt::CInt(Label5.Caption()))) {
            erreur_chargement_liste = Faux;
            return;
        }
        // A notice the change-over that started this entry has just shown stays in sight.
        if (!sans_attendre && err_form::existe()) err_form::instance().hide();
        // An insertion due goes in first, so that it is the entry chosen.
        insertion::due_avant_le_choix();

        Liste_son& l = Liste_son::instance();
        choix::Passe passe;
        QSet<QString> lents;
        // The row looked at. In list order the cursor stays on the entry on air while the
        // search goes down the list; at random the draw is the cursor.
        int32_t ligne = index_liste_en_cours();
        for (;;) {
            erreur_chargement_liste = Faux;
            const int32_t lignes = l.ListView1.ListCount();
            if (ordre_aleatoire == Faux) {
                entree_tiree_au_hasard = Faux;
                ligne = choix::suivant(ligne, lignes);
            } else if (ordre_aleatoire == Vrai) {
                tirer_sans_repetition(QStringLiteral(" - Trouvé Nul"), QStringLiteral(" - Pas Trouvé Ok"));
                entree_tiree_au_hasard = Vrai;
                ligne = index_liste_en_cours();
            } else {
                return;
            }
            chemin_entree_liste = l.ListView1.ListItem(ligne)->text(0);
            if (choix::a_sauter(chemin_entree_liste, dernier_chemin_liste, lignes)) {
                if (!passe.encore(ligne, lignes)) throw Erreur(5, choix::aucune_entree());
                continue;
            }

            Timer1.setEnabled(false);
            etat_lecture.preparer(l.ListView1.ListItem(ligne));
            l.lire_enreg_destinataire();
            info_entree_a_afficher = Vrai;
            const QString chemin = rt::Trim(chemin_entree_liste);
            Text3.setText(chemin);
            bool trouve = true;
            if (choix::chemin_reseau(chemin)) {
                ligne_journal += cr + QStringLiteral("Pas de vérification d'existence de fichier (fichier sur le réseau)");
                if (journal_actif != Faux) journal();
                ligne_journal.clear();
            } else {
                QString dossier;
                const std::optional<QString> fichier = entree_disque::chercher(chemin, dossier);
                // A bare name cannot be checked: nothing is loaded for this track, and in list
                // order the chaining goes on after it.
                if (!fichier) {
                    if (ordre_aleatoire == Faux) etat_lecture.placer_curseur(l.ListView1.ListItem(ligne));
                    return;
                }
                Text3.setText(dossier);
                trouve = !fichier->isEmpty();
            }
            if (trouve) {
                if (lents.contains(chemin_entree_liste)) throw Erreur(5, choix::aucune_entree());
                Timer1.setEnabled(false);
                // The next deck of the ring takes the entry; one still playing the overlap of
                // the entry before a short one plays it on out of the deck.
                if (d >= 1 && d <= 3) {
                    ControlesLecteur suivant = deck(lecteur_suivant(d));
                    decks::laisser_finir(suivant.lecteur, suivant.fin_lecture);
                }
                switch (d) {
                case 1: charge_2_list(); break;
                case 2: charge_3_list(); break;
                case 3: charge_1_list(); break;
                }
                trouve = erreur_chargement_liste != Vrai;
            }
            if (trouve) break;
            if (chargement_liste_lent == Vrai) {
                // Slow is not bad: the row stays, the search goes on past it.
                passer_entree_lente(lents);
                if (!passe.encore(ligne, lignes)) throw Erreur(5, choix::aucune_entree());
                continue;
            }

            retirer_entree_liste(ligne);
            // The rows after it moved up: the search goes on from the row before.
            --ligne;
            passe.recommencer();
        }
        // In list order the list goes on with the row prepared; at random the cursor keeps the
        // draw.
        if (ordre_aleatoire == Faux) etat_lecture.reprendre_a_la_preparee();
        duree_lecteur_en_cours = 0;
        erreur_chargement_liste = Faux;
    } catch (const Erreur& e) {
        try {
            if (journal_actif != Faux) {
                ligne_journal += cr + QStringLiteral("Erreur au chargement de fichier...liste stoppée");
                journal();
            }
            stoppe_liste();
            // A list with nothing left to play says so: the run does not end in silence.
            if (e.description() == choix::aucune_entree())
                montrer_err_form(choix::aucune_entree() + cr + QStringLiteral("Erreur au chargement de fichier...liste stoppée"));
        } catch (const Erreur&) {
            // Never out of a timer tick.
        }
        erreur_chargement_liste = Faux;
    }
}

void Radio_FM::Afficher_C_aleatoire_Click() {
    try {
        liste& h = liste::instance();
        Liste_son& l = Liste_son::instance();
        h.setTop(Top());
        h.setHeight(l.Height() + Height());
        // Against the main window's left edge, but never off the screen's left side.
        h.setLeft(qMax(0, Left() - h.Width()));
        // The list first: the monitor this command opens stands above it.
        l.Show();
        h.Show();
    } catch (const Erreur&) {
    }
}
