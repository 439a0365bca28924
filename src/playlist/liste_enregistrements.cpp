// The list file behind the playlist window: the whole-list rewrite after every edit, the
// reload after a single-record write, and the two readers of one record.
#include <QFile>
#include <QDir>
#include <QIODevice>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

#include "automation/avis.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "playlist/volume_liste.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"
#include "windows/liste.h"

using namespace Radio;

namespace {
// Makes row `index` the selected, visible one; a row that does not exist leaves the selection.
QTreeWidgetItem* selectionner(ListView& vue, int32_t index) {
    if (index < 1 || index > vue.ListCount()) return nullptr;
    QTreeWidgetItem* ligne = vue.ListItem(index);
    vue.EnsureVisible(ligne);
    vue.setSelectedItem(ligne);
    return ligne;
}

const QString& notice_volume_nul() {
    static const QString texte = QStringLiteral("le niveau son est nul") + QStringLiteral("\r") +
                                 QStringLiteral("vous devez si vous utilisez des listes") +
                                 QStringLiteral("\n\r\n\r") +
                                 QStringLiteral("créés avec une version anterieure de Sonavel") + QStringLiteral("\r") +
                                 QStringLiteral("Mettez a jour vos listes (voir menu clic droit)") + QStringLiteral("\r") +
                                 QStringLiteral("- Mettre a jour les infos de la liste -");
    return texte;
}
}  // namespace

namespace {
// One writer of the list file at a time, held across the whole write and its fsync: the
// window thread's own save takes it only when it is free (it never waits for a worker's
// write), and a worker's write of an older view never lands over a newer save.
std::mutex& verrou_ecriture() {
    static std::mutex m;
    return m;
}
std::atomic<quint64>& generation_ecriture() {
    static std::atomic<quint64> g{0};
    return g;
}

// A test may hold each background write this long once it has the file (a slow share):
// SONAVEL_ECRITURE_RETENUE_MS, read at each write.
void retenue_ecriture() {
    const int ms = qEnvironmentVariableIntValue("SONAVEL_ECRITURE_RETENUE_MS");
    if (ms > 0) QThread::msleep(ulong(ms));
}

// The list is saved as the default list file of the program folder; its full path.
QString debut_sauvegarde(Liste_son& l) {
    programme::aller_au_dossier();
    l.nom_fichier_liste = QString::fromLatin1(fichier_liste::NomDefaut);
    chemin_liste = l.nom_fichier_liste;
    l.Text2.setText(l.nom_fichier_liste);
    return fichier_liste::chemin_complet(chemin_liste);
}

// `dans_un_tic`: the save was asked by a tick of list play (said once, in the notice window).
void ecriture_faite(Liste_son& l, const QString& chemin, const Erreur* echec, bool dans_un_tic) {
    if (!echec) {
        l.sauvegarde_en_echec = false;
        return;
    }
    // Inside a tick of list play the failure is said once, in the notice window, until a
    // save succeeds again: play goes on from the view.
    const bool deja_dit = l.sauvegarde_en_echec && dans_un_tic;
    l.sauvegarde_en_echec = true;
    if (deja_dit) return;
    // A tick's save written by a worker is said as the tick would have said it: no box.
    std::optional<avis::DansUnTic> comme_le_tic;
    if (dans_un_tic) comme_le_tic.emplace();
    fichier_liste::signaler_ecriture(chemin, *echec);
}

void fin_sauvegarde(Liste_son& l) {
    // num_enreg_courant 0 stays 0: the entry on air left the list, nothing is to be written
    // into another one.
    etat_lecture.placer_element(selectionner(l.ListView1, index_liste_en_cours()));
    l.a_mettre_Enabled();
    l.setCaption(QStringLiteral("Fichier liste ( Modification : ") + chemin_liste + QStringLiteral(" )"));
}

// The view's bytes in an anonymous file in memory, written in one pass as sauve_tout writes
// them (a buffer of the whole list in the process's own memory cost ten times more: its fresh
// pages). -1 when the copy cannot be made whole.
int copie_de_la_vue(ListView& vue) {
    const int memoire = ::memfd_create("liste", MFD_CLOEXEC);
    if (memoire < 0) return -1;
    try {
        fichiers::ecrire_dans_descripteur(memoire, [&vue](QIODevice& d) { fichier_liste::completer_et_ecrire(vue, d); });
    } catch (const Erreur&) {
        ::close(memoire);
        return -1;
    }
    return memoire;
}

// A save handed to the background writer. Each one asked is counted for the program's end
// (travail::ecriture_demandee) until written, failed or replaced by a newer one.
struct Demande {
    QPointer<Liste_son> liste;
    QString chemin;
    int memoire = -1;
    quint64 generation = 0;
    bool dans_un_tic = false;
    std::vector<std::function<void()>> apres;  // window thread, once the write is over
};

// The background writer: one worker at a time writes the saves asked, one after the other. A
// save asked while one is being written waits in the single place left; a newer one takes
// that place (its copy replaces the older copy, whose `apres` it takes on): the newest wins,
// and a burst of edits during a slow write costs one write more, not one per edit.
struct Ecrivain {
    std::mutex m;
    bool actif = false;  // a worker is writing or about to
    QString chemin;      // the file of the last save handed over
    std::optional<Demande> attente;
};
Ecrivain& ecrivain() {
    static Ecrivain e;
    return e;
}

struct Resultat {
    QPointer<Liste_son> liste;
    QString chemin;
    quint64 generation = 0;
    bool dans_un_tic = false;
    std::optional<Erreur> echec;
    std::vector<std::function<void()>> apres;
};

// On the worker: the saves waiting, until none is left. The results go back to the window
// thread together; only the newest save's result counts there.
travail::Application ecrire_en_attente() {
    std::vector<Resultat> resultats;
    for (;;) {
        Demande d;
        {
            Ecrivain& e = ecrivain();
            const std::lock_guard<std::mutex> v(e.m);
            if (!e.attente) {
                e.actif = false;
                break;
            }
            d = std::move(*e.attente);
            e.attente.reset();
        }
        Resultat r{d.liste, d.chemin, d.generation, d.dans_un_tic, std::nullopt, std::move(d.apres)};
        {
            const std::lock_guard<std::mutex> verrou(verrou_ecriture());
            // A save made since on the window thread holds a newer view: this one is given up.
            if (generation_ecriture() == d.generation) {
                try {
                    const int memoire = d.memoire;
                    fichiers::reecrire_fichier(d.chemin, [memoire](QIODevice& sortie) {
                        retenue_ecriture();
                        fichiers::copier_descripteur(memoire, sortie);
                    });
                } catch (const Erreur& erreur) {
                    r.echec = erreur;
                }
            }
        }
        ::close(d.memoire);
        travail::ecriture_terminee();
        resultats.push_back(std::move(r));
    }
    auto partages = std::make_shared<std::vector<Resultat>>(std::move(resultats));
    return [partages] {
        for (Resultat& r : *partages) {
            if (!r.liste) continue;  // the window went with the program's end
            if (generation_ecriture() == r.generation)
                ecriture_faite(*r.liste, r.chemin, r.echec ? &*r.echec : nullptr, r.dans_un_tic);
            for (auto& a : r.apres)
                if (a) a();
        }
    };
}

// Hands the copy `memoire` of the view to the background writer (which closes it). Never
// waits for a write under way.
void demander_ecriture(Liste_son& l, const QString& chemin, int memoire, std::function<void()> apres) {
    Demande d;
    d.liste = &l;
    d.chemin = chemin;
    d.memoire = memoire;
    d.generation = ++generation_ecriture();
    d.dans_un_tic = avis::dans_un_tic();
    if (apres) d.apres.push_back(std::move(apres));
    // The program's end waits for this write from now on.
    travail::ecriture_demandee();
    bool lancer = false;
    {
        Ecrivain& e = ecrivain();
        const std::lock_guard<std::mutex> v(e.m);
        if (e.attente) {
            // Replaced before it was written: its copy goes, what waited for it follows the newer.
            for (auto& a : e.attente->apres) d.apres.push_back(std::move(a));
            ::close(e.attente->memoire);
            travail::ecriture_terminee();
        }
        e.chemin = d.chemin;
        e.attente = std::move(d);
        lancer = !std::exchange(e.actif, true);
    }
    if (lancer) travail::lancer(1, [](int) { return ecrire_en_attente(); }, [](bool) {});
}
}  // namespace

void Liste_son::sauve_tout() {
    // Empty cells take their defaults in the view itself as the rows are written, and the
    // whole list replaces the file at once: the old file stays whole until the new one is
    // complete.
    const QString chemin = debut_sauvegarde(*this);
    std::unique_lock<std::mutex> verrou(verrou_ecriture(), std::try_to_lock);
    if (!verrou.owns_lock()) {
        // A worker is writing the list (a slow share may take seconds): this save follows it
        // instead of holding the window until it is over. Only when no copy can be made does
        // the window wait.
        const int memoire = copie_de_la_vue(ListView1);
        if (memoire >= 0) {
            demander_ecriture(*this, chemin, memoire, {});
            fin_sauvegarde(*this);
            return;
        }
        verrou.lock();
    }
    bool completee = false;
    std::optional<Erreur> echec;
    try {
        ++generation_ecriture();
        fichiers::reecrire_fichier(chemin, [this, &completee](QIODevice& d) {
            completee = true;
            fichier_liste::completer_et_ecrire(ListView1, d);
        });
    } catch (const Erreur& e) {
        // A file refused before any row was written: the view is completed all the same.
        if (!completee) fichier_liste::completer_cellules(ListView1);
        echec = e;
    }
    verrou.unlock();
    ecriture_faite(*this, chemin, echec ? &*echec : nullptr, avis::dans_un_tic());
    fin_sauvegarde(*this);
}

void Liste_son::sauve_tout_en_fond(std::function<void()> apres) {
    // The view is turned into bytes now; the worker copies them into the safe write and
    // syncs it. A copy that cannot be made whole is not sent: the list is saved here instead.
    const int memoire = copie_de_la_vue(ListView1);
    if (memoire < 0) {
        sauve_tout();
        if (apres) apres();
        return;
    }
    demander_ecriture(*this, debut_sauvegarde(*this), memoire, std::move(apres));
    fin_sauvegarde(*this);
}

bool Liste_son::ecriture_en_attente(const QString& chemin) {
    Ecrivain& e = ecrivain();
    const std::lock_guard<std::mutex> v(e.m);
    return e.actif && fichier_liste::chemin_complet(chemin) == e.chemin;
}

bool Liste_son::ecriture_refusee_en_attente(const QString& chemin) {
    if (!ecriture_en_attente(chemin)) return false;
    MsgBox(QStringLiteral("La liste est en cours d'enregistrement : ") + fichier_liste::chemin_complet(chemin) +
               QStringLiteral("\r") + QStringLiteral("Aucune modification : réessayez dans un instant."),
           boites::Exclamation);
    return true;
}

bool Liste_son::liste_sauvegardee() {
    if (ecriture_refusee_en_attente(chemin_liste)) return false;
    if (!sauvegarde_en_echec) return true;
    MsgBox(QStringLiteral("La liste n'a pas pu être enregistrée : cette commande relirait l'ancien fichier "
                          "et les lignes affichées seraient perdues.") +
               QStringLiteral("\r") + QStringLiteral("Enregistrez d'abord la liste (Enregistrer sous)."),
           boites::Exclamation);
    return false;
}

void Liste_son::charge_liste() {
    programme::aller_au_dossier();
    if (!liste_sauvegardee()) return;
    nom_fichier_liste = chemin_liste;
    if (chemin_liste.isEmpty()) return;
    try {
        const QByteArray contenu = fichier_liste::lire(chemin_liste);
        sauvegarde_en_echec = false;
        ListView1.Clear();
        Text2.setText(chemin_liste);
        fichier_liste::ajouter_lignes(ListView1, contenu);
        Supprimer_fichier.setCaption(QStringLiteral("Supprimer le fichier ") + chemin_liste);
        selectionner(ListView1, index_liste_en_cours());
        etat_lecture.placer_element(nullptr);
    } catch (const Erreur& e) {
        etat_lecture.placer_element(nullptr);
        fichier_liste::signaler(e);
    }
}

namespace {
// Row `numero` of the view as an entry: texts trimmed and the end in lower case, as a stored
// record reads. A row the view does not have is error 63.
TypeEnregListe entree_de_la_vue(const ListView& vue, int32_t numero) {
    if (numero < 1 || numero > vue.ListCount()) throw Erreur(err::NumeroEnregistrement);
    return fichier_liste::entree_lue(fichier_liste::entree_de_ligne(vue.ListItem(numero)));
}
}  // namespace

void Liste_son::lire_enreg_destinataire() {
    etat_lecture.preparer_par_defaut();
    enreg_destinataire = entree_de_la_vue(ListView1, num_enreg_destinataire());
    const int16_t stocke = enreg_destinataire.volume;
    if (volume_nul_signale != Vrai && stocke == 0) {
        volume_nul_signale = Vrai;
        if (lecteur_en_cours >= 1 && lecteur_en_cours <= 3) {
            Radio_FM& f = Radio_FM::instance();
            for (::Slider* c : {&f.Slider, &f.Slider1, &f.Slider2}) c->setValue(0);
        }
        err_form& notice = err_form::instance();
        notice.Label1.setCaption(notice_volume_nul());
        notice.show();
    }
    enreg_destinataire.volume = volume_liste::niveau_du_pourcent(stocke);
    nom_fichier_affiche = chemins::nom_fichier(enreg_destinataire.chemin);

    if (info_entree_a_afficher == Vrai) {
        liste::instance().afficher_entree(stocke);
        info_entree_a_afficher = Faux;
    }
}

void Liste_son::lire_enreg_dragdrop() {
    enreg_dragdrop = entree_de_la_vue(ListView1, num_enreg_survol);
    enreg_dragdrop.debut_lecture = rt::CDbl(rt::format_nombre(enreg_dragdrop.debut_lecture));
}

void Liste_son::convertir_valeur_son_ecriture() {
    enreg_destinataire.volume = volume_liste::pourcent_du_niveau(enreg_destinataire.volume);
}
