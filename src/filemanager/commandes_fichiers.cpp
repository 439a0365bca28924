// The file manager's file and folder commands: the two pop-up menus of its lists. Renaming
// and copying open their dialogs; deleting, and the folder commands, act here.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "filemanager/operations.h"
#include "filemanager/progression.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/lancement.h"
#include "platform/programme.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/copie.h"
#include "windows/renom.h"

using namespace Radio;
using gestionnaire::retour_ligne;
using gestionnaire::saut_paragraphe;

namespace {
// The title shared by the single-file and whole-folder delete questions.
const QString TitreSuppression = QStringLiteral(" Suppréssion Fichier ?");

// The files of a list as the run starts: the list is not read again while files go.
QStringList lignes(const FileListBox& liste) {
    // Indexes run from 0 here, while ListView rows elsewhere count from 1.
    QStringList noms;
    for (int i = 0; i < liste.ListCount(); ++i) noms << liste.List(i);
    return noms;
}
}  // namespace

// mkdtemp creates the folder in one step under a fresh name. The canonical path is returned when
// it resolves, otherwise the created path.
QString ajout_fichier::nouveau_dossier_sauvegarde() {
    // Made by this run, this user's only (mode 700): a folder or link found at a known name
    // could send the copies anywhere.
    QByteArray modele = QFile::encodeName(chemins::joindre(QDir::tempPath(), QStringLiteral("Sonavel_sauvegarde_XXXXXX")));
    // mkdtemp rewrites the trailing Xs in the buffer itself, so modele holds the created name
    // afterwards. A null return ends the backup with an error naming the temp folder.
    if (!::mkdtemp(modele.data()))
        throw Erreur(err::AccesCheminFichier, QStringLiteral("Copie de secours impossible dans ") + QDir::tempPath());
    const QString cree = QFile::decodeName(modele);
    const QString reel = QFileInfo(cree).canonicalFilePath();  // the messages name the real place
    return reel.isEmpty() ? cree : reel;
}

// Runs as the menu opens, so both captions name the file selected now. With nothing selected, each
// caption is its prefix alone.
void ajout_fichier::A_menu_Click() {
    gestionnaire::legende_avec_nom(A_supprime, QStringLiteral("Supprimer le fichier - "), File1.FileName());
    gestionnaire::legende_avec_nom(A_deplace, QStringLiteral("Copier le fichier - "), File1.FileName());
}

void ajout_fichier::A_Rafraichir_Click() {
    try {
        // An Erreur here is swallowed: the refresh still runs on the previous path.
        File1.setPath(Dir1.Path());
    } catch (const Erreur&) {
    }
    File1.Refresh();
}

void ajout_fichier::A_Renome_Click() {
    liberer_du_dessus();
    // With nothing selected there is nothing to rename: the dialog does not open.
    const QString nom = File1.FileName();
    if (nom.isEmpty()) return;
    renom& r = renom::instance();
    r.preparer_fichier(nom);
    r.Show(true);
}

// A block rename needs no selection; the dialog is prepared and brought to the front.
void ajout_fichier::A_renommer_bloc_Click() {
    liberer_du_dessus();
    renom& r = renom::instance();
    r.preparer_bloc();
    r.venir_devant();
}

void ajout_fichier::A_deplace_Click() {
    liberer_du_dessus();
    if (File1.FileName().isEmpty()) {
        MsgBox(QStringLiteral("Vous devez sélectionner un fichier"), boites::Critique,
               QStringLiteral("Copie de fichier impossible"));
        return;
    }
    copie& c = copie::instance();
    c.preparer_fichier(File1.FileName());
    c.venir_devant();
}

// The copy dialog receives the folder shown and the current drive, and copies the folder's files.
void ajout_fichier::A_deplace_tout_Click() {
    liberer_du_dessus();
    copie& c = copie::instance();
    c.preparer_tout(Dir1.Path(), Drive1.Drive());
    c.venir_devant();
}

void ajout_fichier::A_supprime_Click() {
    liberer_du_dessus();
    const QString nom = File1.FileName();
    // Nothing selected: nothing to delete, and no question naming no file.
    if (nom.isEmpty()) {
        MsgBox(QStringLiteral("Vous devez sélectionner un fichier"), boites::Critique,
               QStringLiteral(" Suppréssion Fichier impossible "));
        return;
    }
    if (MsgBox(QStringLiteral(" Vous allez supprimer le fichier :  ") + nom + saut_paragraphe +
                   QStringLiteral("Voulez vous continuer ? "),
               boites::OuiNon + boites::Critique + boites::DeuxiemeBouton, TitreSuppression) != boites::Oui)
        return;
    try {
        // The deletion below uses the full path joined from Dir1.Path(), not the current
        // directory.
        QDir::setCurrent(Dir1.Path());
        operations::supprimer_fichier(chemins::joindre(Dir1.Path(), nom));
        Dir1.Refresh();
        A_Rafraichir_Click();
        // HLBSoftBttn2_Click runs after a deletion, on the failure path too.
        HLBSoftBttn2_Click();
    } catch (const Erreur&) {
        // The list is refreshed before and after the box, since the file may already be gone.
        File1.Refresh();
        MsgBox(QStringLiteral("Autorisation de suppréssion refusée") + saut_paragraphe +
                   QStringLiteral("vérifier si le fichier n'est pas caché ou protégé ou en lecture") + retour_ligne +
                   QStringLiteral("Ou bien s'il vient d'ètre supprimé "),
               boites::Critique, QStringLiteral(" Suppréssion Fichier impossible "));
        File1.Refresh();
        HLBSoftBttn2_Click();
    }
}

// Checks for a link, an empty list and confirmation, then copies every listed file into a new
// backup folder, then deletes each one. The copy pass ends before the delete pass starts, so a
// failed copy leaves every file in place. A failed deletion leaves the earlier files deleted, with
// their copies in the backup.
void ajout_fichier::A_supprime_tout_Click() {
    liberer_du_dessus();
    const QString dossier = Dir1.Path();
    const QString motif = Combo1.Text();
    QString sauvegarde;
    try {
        // Through a link the files are those of another folder: nothing is deleted there.
        if (QFileInfo(dossier).isSymLink())
            throw Erreur(err::AccesCheminFichier, QStringLiteral(" : ce dossier est un lien vers ") +
                                                      QFileInfo(dossier).symLinkTarget());
        QDir::setCurrent(dossier);
        // An empty list resets the filter to "*.*" so that every file shows.
        if (File1.ListCount() == 0) {
            MsgBox(retour_ligne + QStringLiteral("Aucun fichier a supprimer"), boites::Exclamation,
                   QStringLiteral("Suppréssion Multiple"));
            Combo1.setText(QStringLiteral("*.*"));
            File1.setPattern(Combo1.Text());
            return;
        }
        if (MsgBox(QStringLiteral("Vous ètes sur le point de SUPPRIMER TOUS les FICHIERS  ") + motif + retour_ligne +
                       QStringLiteral("du dossier : ") + Text1.Text() + saut_paragraphe +
                       QStringLiteral("Voulez vous continuer ? "),
                   boites::OuiNon + boites::Critique + boites::DeuxiemeBouton, TitreSuppression) != boites::Oui)
            return;

        const QStringList noms = lignes(File1);
        const int n = int(noms.size());
        // The backup first: a file that cannot be saved is never deleted.
        sauvegarde = nouveau_dossier_sauvegarde();
        gestionnaire::pointeur_sablier();
        {
            // The selection and progress move on only between files, and the break on the last
            // file keeps the index in range. For n = 3: copy 0, then index 1 and advance(1); copy
            // 1, then index 2 and advance(2); copy 2, then break.
            ProgressionFichiers p(n);
            File1.setListIndex(0);
            for (int i = 0; i < n; ++i) {
                p.legende(QStringLiteral("Copie de secours en cours"));
                operations::copier(chemins::joindre(dossier, noms[i]), chemins::joindre(sauvegarde, noms[i]), true);
                if (i == n - 1) break;
                File1.setListIndex(i + 1);
                p.avancer(i + 1);
            }
            ProgressionFichiers::cacher();
        }
        // The current directory is set to the folder again before the deletion pass.
        QDir::setCurrent(dossier);
        {
            ProgressionFichiers p(n);
            File1.setListIndex(0);
            // This loop walks the same steps as the copy loop, over the same name snapshot.
            for (int i = 0; i < n; ++i) {
                p.legende(QStringLiteral("Suppréssion en cours"));
                operations::supprimer_fichier(chemins::joindre(dossier, noms[i]));
                if (i == n - 1) break;
                File1.setListIndex(i + 1);
                p.avancer(i + 1);
            }
        }
        File1.Refresh();
        graphe_mesure = nullptr;
        position_mesure = nullptr;
        audio_mesure = nullptr;
        ProgressionFichiers::cacher();
        gestionnaire::pointeur_defaut();
        // Once the work is done, the current directory goes back to the program's folder.
        QDir::setCurrent(programme::dossier());
        File1.Refresh();
        // Both messages name the backup folder that holds the copies.
        MsgBox(QStringLiteral("Suppréssion éffectuée..une copie de secours se trouve ") + sauvegarde,
               boites::Information);
        MsgBox(QStringLiteral("Suppréssion éffectuée...! dans dossier temporaire...") + sauvegarde,
               boites::Information);
    } catch (const Erreur& e) {
        // Any Erreur from the link check, the backup or a deletion ends here. The progress window
        // is unloaded, not just hidden.
        File1.Refresh();
        MsgBox(QStringLiteral("Suppression impossible de certains fichiers") + retour_ligne +
                   QStringLiteral("vérifier les fichiers cachés et protégés ou , actualiser le dossier") +
                   e.description(),
               boites::Critique + boites::DeuxiemeBouton, TitreSuppression);
        gestionnaire::pointeur_defaut();
        ProgressionFichiers::decharger();
    }
}

void ajout_fichier::a_modifie_Click() {
    // "X" or an empty path means no editor is set; nothing is launched.
    if (Chemin_editeur_audio == QStringLiteral("X") || Chemin_editeur_audio.isEmpty()) {
        MsgBox(QStringLiteral("Aucun éditeur audio"), boites::Exclamation);
        return;
    }
    try {
        // With no file selected, the argument is the folder path alone.
        const QString fichier = chemins::joindre(Dir1.Path(), File1.FileName());
        // On a failed launch the Erreur goes to an information box and every window stays as it
        // is.
        if (!lancement::demarrer(Chemin_editeur_audio, {fichier}))
            throw Erreur(err::FichierIntrouvable,
                         QStringLiteral("Impossible de lancer l'éditeur audio : ") + Chemin_editeur_audio);
        // Checked with existe() first, so only windows already present are hidden or minimized.
        if (Liste_son::existe()) Liste_son::instance().hide();
        if (Radio_FM::existe()) Radio_FM::instance().setWindowState(Qt::WindowMinimized);
        hide();
    } catch (const Erreur& e) {
        MsgBox(e.description(), boites::Information);
    }
}

// Keeps what follows the last '/' of the trimmed text. For example, " /home/a/Musique " gives
// "Musique". Text with no '/' gives the whole text, because lastIndexOf returns -1. A trailing '/'
// gives an empty name.
void ajout_fichier::nom_de_dossier() {
    const QString texte = rt::Trim(Text1.Text());
    nom_dossier = texte.mid(texte.lastIndexOf(QLatin1Char('/')) + 1);
}

void ajout_fichier::A_Creer_un_dossier_Click() {
    liberer_du_dessus();
    const QString nom =
        InputBox(QStringLiteral("Création d'un dossier") + retour_ligne + QStringLiteral("Entrez le nom désiré"),
                 QStringLiteral("Création d'un dossier"), QStringLiteral("Nouveau_dossier"));
    // An empty answer, whether cleared or cancelled, creates nothing.
    if (nom.isEmpty()) return;
    try {
        const QString dossier = Dir1.Path();
        QDir::setCurrent(dossier);
        if (!operations::nom_valide(nom)) {
            MsgBox(QStringLiteral("Nom de dossier non valide : ") + nom, boites::Exclamation);
            return;
        }
        const QString chemin = chemins::joindre(dossier, nom);
        // Any existing entry of that name, file or folder, is refused with a message.
        if (operations::existe(chemin)) {
            MsgBox(nom + QStringLiteral(" existe déja !"), boites::Exclamation);
            return;
        }
        // A failed mkdir becomes an Erreur shown as critical; the folder list is refreshed only on
        // success.
        if (!QDir(dossier).mkdir(nom))
            throw Erreur(err::AccesCheminFichier, QStringLiteral("Création du dossier impossible : ") + chemin);
        Dir1.Refresh();
    } catch (const Erreur& e) {
        MsgBox(e.description(), boites::Critique);
    }
}

void ajout_fichier::A_renommer_dossier_Click() {
    liberer_du_dessus();
    // The folder shown is renamed, in its parent.
    const QString source = Dir1.Path();
    const QString nom =
        InputBox(QStringLiteral("Renommer un dossier") + retour_ligne + QStringLiteral("Entrez le nom désiré"),
                 QStringLiteral("Renommer un dossier"), chemins::nom_fichier(source));
    if (nom.isEmpty()) return;
    try {
        const QString parent = chemins::dossier(source);
        // The root, or a path with no parent, is refused before any name check.
        if (parent.isEmpty() || source == QStringLiteral("/"))
            throw Erreur(err::AccesCheminFichier, QStringLiteral("Ce dossier ne peut pas être renommé : ") + source);
        if (!operations::nom_valide(nom))
            throw Erreur(err::NomFichierIncorrect, QStringLiteral("Nom de dossier non valide : ") + nom);
        const QString destination = chemins::joindre(parent, nom);
        // The same name again does nothing and shows no message.
        if (destination == source) return;
        operations::renommer(source, destination, false);
        // The process may have stood in the old folder.
        if (QDir::currentPath() == source) QDir::setCurrent(destination);
        // The folder list follows the folder to its new path before the file list is refreshed.
        Dir1.setPath(destination);
        A_Rafraichir_Click();
        gestionnaire::message(QStringLiteral(" Dossier renommé OK "), boites::Information);
    } catch (const Erreur& e) {
        MsgBox(e.description(), 0);
    }
}

// The target is always Dir1.Path(); Text1 only has to be non-empty. The checks, the emptying and
// the removal all act on that one path.
void ajout_fichier::A_Supprimer_un_dossier_Click() {
    liberer_du_dessus();
    if (Text1.Text().isEmpty()) return;
    // One path is checked, emptied and removed: the folder open in the list.
    const QString cible = Dir1.Path();
    const QString titre_erreur = QStringLiteral("Suppréssion dossier  :") + cible + QStringLiteral("  ?");
    try {
        const QString parent = chemins::dossier(cible);
        if (parent.isEmpty() || cible == QStringLiteral("/"))
            throw Erreur(err::AccesCheminFichier, QStringLiteral("Ce dossier ne peut pas être supprimé : ") + cible);
        nom_dossier = chemins::nom_fichier(cible);
        // The lists move to the parent before any question, so they stay there even when the user
        // answers Non.
        Dir1.setPath(parent);
        QDir::setCurrent(parent);
        // A missing folder gets a message and nothing is removed.
        if (!QFileInfo(cible).isDir()) {
            gestionnaire::message(QStringLiteral("Le dossier : ") + nom_dossier + QStringLiteral(" n'existe pas !  "),
                                  boites::Critique + boites::DeuxiemeBouton,
                                  QStringLiteral(" Dossier  :") + nom_dossier + QStringLiteral("  ?"));
            return;
        }
        // A folder shown through a link: the link goes, never the files of the folder it names.
        const QFileInfo info(cible);
        const bool lien = info.isSymLink();
        const QStringList fichiers = lien ? QStringList() : operations::tous_les_fichiers(cible);
        if (!fichiers.isEmpty()) {
            const int r = gestionnaire::message(QStringLiteral("Le Dossier  : ") + nom_dossier +
                                                    QStringLiteral(" contient un ou des fichiers") + retour_ligne +
                                                    QStringLiteral("Ce ou ces fichiers vont étre supprimés") +
                                                    saut_paragraphe + QStringLiteral(" Voulez vous continuer ? "),
                                                boites::OuiNon + boites::Critique + boites::DeuxiemeBouton,
                                                QStringLiteral("Suppréssion des fichiers existants"));
            if (r != boites::Oui) return;
            // A failing deletion throws to the catch, and files deleted before it stay deleted.
            for (const QString& f : fichiers) operations::supprimer_fichier(chemins::joindre(cible, f));
            A_Rafraichir_Click();
        }
        const int r = gestionnaire::message(QStringLiteral("Attention suppréssion dossier") + saut_paragraphe +
                                                QStringLiteral("Suppréssion de : ") + cible + retour_ligne +
                                                (lien ? QStringLiteral("(lien vers ") + info.symLinkTarget() +
                                                            QStringLiteral(" : seul le lien est supprimé)") + retour_ligne
                                                      : QString()) +
                                                QStringLiteral("Continuer ?"),
                                            boites::OuiNon + boites::Critique + boites::DeuxiemeBouton,
                                            QStringLiteral("Suppréssion dossier :") + cible + QStringLiteral("  ?"));
        if (r != boites::Oui) return;
        Dir1.setPath(parent);
        QDir::setCurrent(parent);
        // For a link, QFile::remove deletes the link itself. Otherwise rmdir removes only an empty
        // directory, so any entry left makes it fail with this error.
        if (lien ? !QFile::remove(cible) : !QDir(parent).rmdir(nom_dossier))
            throw Erreur(err::AccesCheminFichier,
                         QStringLiteral("Le dossier n'est pas vide ou est protégé : ") + cible);
        Dir1.Refresh();
        MsgBox(QStringLiteral("Suppréssion éffectuée!"), boites::Information);
        // After removal, the path text is cleared and re-enabled, and the three measure pointers
        // are cleared.
        Text1.setText(QString());
        graphe_mesure = nullptr;
        position_mesure = nullptr;
        audio_mesure = nullptr;
        Dir1.Refresh();
        Text1.setEnabled(true);
    } catch (const Erreur& e) {
        // The box title names the target path.
        gestionnaire::message(QStringLiteral("Suppression suspendu ") + e.description() + retour_ligne +
                                  QStringLiteral("Recommencez SVP"),
                              boites::Critique + boites::DeuxiemeBouton, titre_erreur);
    }
}
