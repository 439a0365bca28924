// Behaviour of the options dialog: field checks on focus loss, the two insertion check
// boxes, loading, saving, the list choosers and the help panel.
#include <QPixmap>

#include "config/Radio.h"
#include "config/etat.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/conversions.h"
#include "platform/reglages.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
// In the help texts, CR breaks a line and PARA, which is two line breaks, separates paragraphs.
const QString CR = QStringLiteral("\r");
const QString PARA = QStringLiteral("\n\r\n\r");

// A plain range rule: the low test first, then the high bound. Values are those of the
// shared variable; the box is rewritten whenever a rule replaces the value.
struct RegleChamp {
    // A pointer to member, so the one static table serves whichever dialog instance verifier
    // receives.
    TextBox Form_options::*champ;
    int16_t* variable;
    const char* vide;   // text put in an empty box
    const char* echec;  // text put in the box when the text is not a whole number
    // Chooses the comparison against seuil_bas that triggers the low replacement: SousOuEgal is v
    // <= seuil, Sous is v < seuil, and Nul is v == seuil.
    enum Bas { SousOuEgal, Sous, Nul } bas;
    int16_t seuil_bas, valeur_bas;
    // When false, no upper limit applies; only the Text5 row has it false.
    bool borne_haute;
    int16_t seuil_haut, valeur_haute;
    bool zero_sans_reecrire;  // 0 sets the variable to valeur_bas but the box keeps "0"
};

// Worked examples. For Text6, "5" is <= 10, so the variable and the box both become 10, and "150"
// is > 100, so both become 100. For Text8, "600" is kept, "400" is < 500 and gives 800, not 500.
// For Text5, only "0" is replaced (by 30); every other whole number is kept, negatives included.
// For Text7, "0" is not below 0, so it reaches the zero rule: the variable becomes 3 and the box
// still shows 0.
const RegleChamp k_regles[] = {
    {&Form_options::Text3, &prechargement_en_cours, "7", "7", RegleChamp::SousOuEgal, 0, 7, true, 10, 10, false},
    {&Form_options::Text4, &superposition, "6", "6", RegleChamp::SousOuEgal, 0, 6, true, 20, 20, false},
    {&Form_options::Text5, &valeur_max_jingles, "30", "30", RegleChamp::Nul, 0, 30, false, 0, 0, false},
    {&Form_options::Text6, &Mix_audio_vitesse, "40", "40", RegleChamp::SousOuEgal, 10, 10, true, 100, 100, false},
    {&Form_options::Text14, &Mix_audio, "13", "13", RegleChamp::SousOuEgal, 5, 5, true, 20, 20, false},
    {&Form_options::Text7, &Mix_audio_attenuation, "3", "3", RegleChamp::Sous, 0, 3, true, 10, 10, true},
    {&Form_options::Text8, &Valeur_vitesse_timer, "1000", "1000", RegleChamp::Sous, 500, 800, true, 1000, 1000, false},
    {&Form_options::Text11, &Forcer_Mix_Jingles, "0", "0", RegleChamp::SousOuEgal, 0, 0, true, 3, 3, false},
};

// An empty box first receives its default text and is then converted like typed text. The variable
// takes the converted value before any rule runs, so it holds v unless a rule replaces it. Only
// the low and high replacements rewrite the box.
void verifier(Form_options& f, const RegleChamp& r) {
    TextBox& boite = f.*(r.champ);
    if (boite.Text().isEmpty()) boite.setText(QString::fromUtf8(r.vide));
    try {
        const int16_t v = rt::CInt(boite.Text());
        *r.variable = v;
        bool bas = false;
        switch (r.bas) {
        case RegleChamp::SousOuEgal: bas = v <= r.seuil_bas; break;
        case RegleChamp::Sous: bas = v < r.seuil_bas; break;
        case RegleChamp::Nul: bas = v == r.seuil_bas; break;
        }
        // The low test runs before the high bound, and the two are exclusive. For example, Text11
        // with "0" is caught by SousOuEgal 0, so the box is rewritten as "0" and no upper check
        // follows.
        if (bas) {
            *r.variable = r.valeur_bas;
            boite.setText(QString::number(r.valeur_bas));
        } else if (r.zero_sans_reecrire && v == 0) {
            *r.variable = r.valeur_bas;
        } else if (r.borne_haute && v > r.seuil_haut) {
            *r.variable = r.valeur_haute;
            boite.setText(QString::number(r.valeur_haute));
        }
    } catch (const Erreur&) {
        // When the text is not a whole number, only the box text changes. The shared variable
        // keeps its previous value until the next check or the save converts the box again.
        boite.setText(QString::fromUtf8(r.echec));
    }
}

// Finds the rule by member pointer; a box that has no row in k_regles is left unchecked.
void verifier(Form_options& f, TextBox Form_options::*champ) {
    for (const RegleChamp& r : k_regles)
        if (r.champ == champ) return verifier(f, r);
}

// Narrows an int to 16 bits or throws Depassement. For example, m + 1 with m = 32767 throws, and
// verifier_intervalle's catch then puts "3" in the box.
int16_t sur_16_bits(int v) {
    if (v < INT16_MIN || v > INT16_MAX) throw Erreur(err::Depassement);
    return int16_t(v);
}

// Keeps the two insertion intervals at least 2 apart.
void verifier_intervalle(TextBox& boite, int16_t& n, int16_t m, CheckBox& coche) {
    // n starts at 0, so a box whose text does not convert leaves the shared interval at 0 while
    // the box shows 3.
    n = 0;
    if (boite.Text().isEmpty()) boite.setText(QStringLiteral("2"));
    try {
        n = rt::CInt(boite.Text());
        auto remplacer = [&](int nouveau) {
            n = sur_16_bits(nouveau);
            boite.setText(QString::number(n));
            coche.setValue(1);
        };
        // Example with the other interval m = 5: typing 4 gives 3, typing 6 gives 7 and typing 5
        // gives 7, so the two always end at least 2 apart. Each replacement also ticks the check
        // box. Typing 0 only ticks the box, and a value such as 3 is kept as typed.
        if (n == sur_16_bits(m - 1))
            remplacer(m - 2);
        else if (n == sur_16_bits(m + 1))
            remplacer(m + 2);
        else if (n == m)
            remplacer(m + 2);
        else if (n == 0)
            coche.setValue(1);
    } catch (const Erreur&) {
        boite.setText(QStringLiteral("3"));
    }
}

// coche is the dialog's own click flag (jingle_coche or new_coche), and it alternates on each
// click whatever the check box shows. From Faux, a click enables the box with "2" and sets the
// flag to Vrai. The next click puts "0", disables the box and sets the flag back to Faux.
void basculer(TextBox& boite, int16_t& coche) {
    if (coche) {
        boite.setText(QStringLiteral("0"));
        boite.setEnabled(false);
        coche = Faux;
    } else {
        boite.setEnabled(true);
        boite.setText(QStringLiteral("2"));
        coche = Vrai;
    }
}

// The Erreur propagates to Command3_Click's handler. Keys written before the failing one stay
// written, so a failed save can leave the settings partly updated.
void ecrire_ou_erreur(const char* cle_config, const QString& valeur) {
    // The save's message then names the settings file and why, never a bare access error.
    if (!ecrire_reglage_discret(cle::Config, cle_config, valeur))
        throw Erreur(err::AccesCheminFichier, QStringLiteral("Réglage non enregistré : ") + reglages::chemin_fichier() +
                                                  QStringLiteral("\r") + reglages::derniere_erreur());
}

// The file-name part of the list path, trimmed, as shown after "En cours" in the help texts.
QString nom_de_liste(const QString& chemin) { return rt::Trim(chemins::nom_fichier(chemin)); }

QString version() { return QStringLiteral("Sonavel V5 - Version ") + version_texte(); }
}  // namespace

// Each of these eight boxes is checked against its k_regles row on focus loss, so the shared
// variable follows the box as soon as the user leaves it.
void Form_options::Text3_LostFocus() { verifier(*this, &Form_options::Text3); }
void Form_options::Text4_LostFocus() { verifier(*this, &Form_options::Text4); }
void Form_options::Text5_LostFocus() { verifier(*this, &Form_options::Text5); }
void Form_options::Text6_LostFocus() { verifier(*this, &Form_options::Text6); }
void Form_options::Text14_LostFocus() { verifier(*this, &Form_options::Text14); }
void Form_options::Text7_LostFocus() { verifier(*this, &Form_options::Text7); }
void Form_options::Text8_LostFocus() { verifier(*this, &Form_options::Text8); }
void Form_options::Text11_LostFocus() { verifier(*this, &Form_options::Text11); }

// Each insertion interval is checked against the other one's current shared value, not against its
// box text.
void Form_options::Text1_LostFocus() { verifier_intervalle(Text1, Nb_fichier_aleatoire, Nb_fichier_aleatoire1, Check1); }
void Form_options::Text13_LostFocus() {
    verifier_intervalle(Text13, Nb_fichier_aleatoire1, Nb_fichier_aleatoire, Check2);
}

// The step is converted through rt::CInt, so it passes through an integer even though
// pas_retour_rapide is a double. A result of 0 becomes 3. Text that does not convert puts "3" in
// the box and leaves the previous step in place.
void Form_options::Text10_LostFocus() {
    if (Text10.Text().isEmpty()) Text10.setText(QStringLiteral("3"));
    try {
        pas_retour_rapide = rt::CInt(Text10.Text());
        if (pas_retour_rapide == 0.0) pas_retour_rapide = 3.0;
    } catch (const Erreur&) {
        Text10.setText(QStringLiteral("3"));
    }
}

// Both check boxes toggle their interval box through basculer; Form_Load resets both click flags
// to Faux.
void Form_options::Check1_Click() { basculer(Text1, jingle_coche); }
void Form_options::Check2_Click() { basculer(Text13, new_coche); }
// Leaving a check box zeroes its interval in the shared state without touching the box text.
// Command3_Click reads the interval back from the box only for a ticked insertion.
void Form_options::Check1_LostFocus() { Nb_fichier_aleatoire = 0; }
void Form_options::Check2_LostFocus() { Nb_fichier_aleatoire1 = 0; }
// Makes Text11 (Forcer_Mix_Jingles) editable; nothing in this file sets it back to read-only.
void Form_options::Label12_DblClick() { Text11.setReadOnly(false); }

// images_trouvees stays Vrai only if both pictures load. It decides whether Image1 acts as the
// close button with pressed and released pictures, and which help text the form itself shows.
void Form_options::Form_Load() {
    images_trouvees = Vrai;
    jingle_coche = Faux;
    new_coche = Faux;
    if (!Image1.setPicture(Chemin_programme + QStringLiteral("bouton_noir_gros.jpg"))) images_trouvees = Faux;
    Label1.setCaption(QStringLiteral("Sonavel V ") + version_texte());
    if (!charger_image(Chemin_programme + QStringLiteral("Logo_form_option.jpg"), m_fond)) {
        m_fond = QPixmap();
        images_trouvees = Faux;
    }
    update();
}

// The insertion counters are reset before anything is validated, so they are zero even when the
// save stops early. If the first ticked insertion has no list, the save returns before writing any
// key. If the second one fails, the first insertion's keys are already written.
void Form_options::Command3_Click() {
    compteur_jingle_auto = 0;
    compteur_new_auto = 0;
    try {
        // The two insertions: the same steps with their own controls and keys.
        struct Insertion {
            CheckBox& coche;
            TextBox& intervalle;
            TextBox& liste;
            const char* message;
            const char* cle_valide;
            const char* cle_nb;
            int16_t& nb;
            Timer& minuterie;
            Drapeau& actif;
            Label& etat;
            const char* on;
            const char* off;
        };
        Radio_FM& r = Radio_FM::instance();
        Liste_son& l = Liste_son::instance();
        Insertion insertions[] = {
            {Check1, Text1, Text2, "Pas de fichier jingles : .dfm sélectionné", cle::valide_fichier_aleatoire,
             cle::Nb_fichier_aleatoire, Nb_fichier_aleatoire, r.Timer8, jingle_auto_actif, l.Label14, "Jingle auto On",
             "Jingle auto / Off"},
            {Check2, Text13, Text12, "Pas de fichier : .dfm sélectionné", cle::valide_fichier_aleatoire1,
             cle::Nb_fichier_aleatoire1, Nb_fichier_aleatoire1, r.Timer9, new_auto_actif, l.Label15, "New auto On",
             "New auto / Off"},
        };
        for (Insertion& i : insertions) {
            if (i.coche.Value() == 1) {
                const QString liste = i.liste.Text();
                // An empty box and valeur::Aucun_fichier both count as no list chosen.
                if (liste == QLatin1String(valeur::Aucun_fichier) || liste.isEmpty()) {
                    MsgBox(QString::fromUtf8(i.message), boites::Information);
                    return;
                }
                ecrire_ou_erreur(i.cle_valide, QString::fromUtf8(valeur::Vrai));
                ecrire_ou_erreur(i.cle_nb, i.intervalle.Text());
                i.nb = rt::CInt(i.intervalle.Text());
                i.minuterie.setEnabled(true);
                i.actif = Vrai;
                i.etat.setCaption(QString::fromUtf8(i.on));
                // A ticked insertion forces continuous order: the flag, the two order menu entries
                // and the playlist window's Option4 are all set to match.
                ordre_aleatoire = Faux;
                r.A_ordre_continue.setChecked(true);
                r.A_ordre_aléatoire.setChecked(false);
                l.Option4.setValue(true);
            } else {
                // An unticked insertion stores "0" as its interval key, but the shared count i.nb
                // keeps its current value.
                i.actif = Faux;
                i.minuterie.setEnabled(false);
                ecrire_ou_erreur(i.cle_valide, QString::fromUtf8(valeur::Faux));
                ecrire_ou_erreur(i.cle_nb, QStringLiteral("0"));
                i.etat.setCaption(QString::fromUtf8(i.off));
            }
        }
        // Both list paths are saved from their boxes whether or not their insertion is ticked.
        Chemin_fichier_aleatoire = Text2.Text();
        ecrire_ou_erreur(cle::Chemin_fichier_aleatoire, Chemin_fichier_aleatoire);
        Chemin_fichier_aleatoire1 = Text12.Text();
        ecrire_ou_erreur(cle::Chemin_fichier_aleatoire1, Chemin_fichier_aleatoire1);

        const struct {
            TextBox& champ;
            int16_t& variable;
            const char* cle;
        } nombres[] = {
            {Text3, prechargement_en_cours, cle::Prechargement},
            {Text4, superposition, cle::Mix},
            {Text5, valeur_max_jingles, cle::valeur_max_jingles},
            {Text6, Mix_audio_vitesse, cle::Mix_audio_vitesse},
            {Text14, Mix_audio, cle::Mix_audio},
            {Text7, Mix_audio_attenuation, cle::Mix_audio_attenuation},
            {Text8, Valeur_vitesse_timer, cle::Valeur_vitesse_timer},
            {Text11, Forcer_Mix_Jingles, cle::Forcer_Mix_Jingles},
        };
        // Each box is converted as it stands, because the range rules run only on focus loss. A
        // conversion failure throws to the handler below, after the preceding keys have been
        // written.
        for (const auto& n : nombres) {
            n.variable = rt::CInt(n.champ.Text());
            // superposition is saved under the Mix key, and Mix mirrors it, as in lire_config
            // where both are read from that key.
            if (&n.variable == &superposition) Mix = superposition;
            ecrire_ou_erreur(n.cle, QString::number(n.variable));
        }
        // Said saved only once on disk; the window is served meanwhile.
        if (!reglages::attendre(borne_attente_ms(), true))
            throw Erreur(err::AccesCheminFichier, QStringLiteral("Réglage non enregistré : ") +
                                                      reglages::chemin_fichier() + QStringLiteral("\r") +
                                                      reglages::derniere_erreur());
        MsgBox(QStringLiteral("Paramètres enregistrés"), boites::Information);
    } catch (const Erreur& e) {
        // Covers a missing list path, a text that does not convert and a refused write alike; the
        // dialog stays open.
        MsgBox(e.description(), boites::Critique);
    }
}

namespace {
// Asks for a list file in the playlist window's dialog; "" when cancelled.
QString choisir_liste() {
    // Uses the playlist window's shared common dialog, so its title, folder and filter stay set
    // this way for its next user. The file name is preset to "*.dfm"; when ShowOpen returns false,
    // "" comes back and the caller leaves its box unchanged.
    DialogueCommun& d = Liste_son::instance().CommonDialog1;
    d.DialogTitle = QStringLiteral("Ouvrir un fichier liste");
    d.InitDir = Chemin_programme;
    d.FileName = QStringLiteral("*.dfm");
    d.Filter = QStringLiteral("fichier (*.dfm)|*.dfm");
    return d.ShowOpen() ? d.FileName : QString();
}
}  // namespace

// The chosen path goes into the box and into the shared state at once, before any save. recup_nom1
// then refreshes the name the help texts show.
void Form_options::Command1_Click() {
    const QString liste = choisir_liste();
    if (liste.isEmpty()) return;
    Text2.setText(liste);
    Chemin_fichier_aleatoire = liste;
    recup_nom1();
}

void Form_options::Command4_Click() {
    const QString liste = choisir_liste();
    if (liste.isEmpty()) return;
    Text12.setText(liste);
    Chemin_fichier_aleatoire1 = liste;
    recup_nom2();
}

void Form_options::recup_nom1() { nom_fichier_aleatoire = nom_de_liste(Chemin_fichier_aleatoire); }
void Form_options::recup_nom2() { nom_fichier_aleatoire1 = nom_de_liste(Chemin_fichier_aleatoire1); }

// Closing only hides the dialog, so unsaved box contents stay there for the next showing.
void Form_options::Command2_Click() { hide(); }
// Image1 acts as a close button only when its pictures were found.
void Form_options::Image1_Click() {
    if (images_trouvees) hide();
}

// The pressed picture is shown while the button is held and also on hover, because
// Image1_MouseMove calls this.
void Form_options::Image1_MouseDown() {
    if (images_trouvees) Image1.setPicture(Chemin_programme + QStringLiteral("bouton_noir_grosdoux.jpg"));
}
void Form_options::Image1_MouseMove() {
    Label11.setCaption(texte_aide(&Image1));
    Image1_MouseDown();
}
void Form_options::Image1_MouseUp() {
    if (images_trouvees) Image1.setPicture(Chemin_programme + QStringLiteral("bouton_noir_gros.jpg"));
}

// Moving over the form restores the released picture and refreshes the list names of active
// insertions. The name refresh happens only when the pictures were found.
void Form_options::Form_MouseMove() {
    if (images_trouvees) {
        if (jingle_auto_actif) recup_nom1();
        if (new_auto_actif) recup_nom2();
    }
    Label11.setCaption(texte_aide(this));
    Image1_MouseUp();
}

// Text2 and Text12 get their full list path as a tooltip, and Image1 is handled by its mouse-move
// path. For any other control, a null help text leaves Label11's caption as it was.
void Form_options::aide_survol(QWidget* controle) {
    if (controle == &Text2) return Text2.setToolTip(Chemin_fichier_aleatoire);
    if (controle == &Text12) return Text12.setToolTip(Chemin_fichier_aleatoire1);
    if (controle == &Image1) return Image1_MouseMove();
    const QString texte = texte_aide(controle);
    if (!texte.isNull()) Label11.setCaption(texte);
}

// Each text is built on every call from the current shared values, so the "En cours" lines show
// live settings. Controls without help fall through to a null QString.
QString Form_options::texte_aide(const QWidget* c) {
    const auto n = [](auto v) { return QString::number(v); };
    const QString& nom1 = nom_fichier_aleatoire;
    const QString& nom2 = nom_fichier_aleatoire1;
    // The check-box variant of the help; the interval variant below puts the current name in its
    // own paragraph and ends with a warning line.
    auto coche = [&](const char* quoi, const char* ou, const QString& nom) {
        return QString::fromUtf8(quoi) + CR + "Choisir un fichier ci contre" + CR + QString::fromUtf8(ou) + CR +
               "Extention .dfm" + CR + "En cours : " + nom + PARA +
               "Si les 2 options d'insertion sont utilisées en meme temps" + CR +
               "Il est conseillé de conserver un écart de passage de minimum + 2";
    };
    auto intervalle = [&](const char* quoi, const char* ou, const QString& nom, const char* attention) {
        return QString::fromUtf8(quoi) + CR + "Choisir un fichier ci contre" + CR + QString::fromUtf8(ou) + CR +
               "Extention .dfm" + PARA + "En cours : " + nom + PARA + QString::fromUtf8(attention);
    };
    const char* jingle = "Insérer un jingle aléatoirement en lecture liste";
    const char* ou_jingles = "Ou vous avez sauvegardé vos jingles";
    const char* morceau = "Insérer un morceaux aléatoirement en lecture liste";
    const char* ou_morceaux = "Ou vous avez sauvegardé vos morceaux";

    if (c == &Check1) return coche(jingle, ou_jingles, nom1);
    if (c == &Check2) return coche(morceau, ou_morceaux, nom2);
    if (c == &Text1) return intervalle(jingle, ou_jingles, nom1, "Attention le jingles est comptabilisé");
    if (c == &Text13) return intervalle(morceau, ou_morceaux, nom2, "Attention le morceaux est comptabilisé");
    if (c == &Command1) return "Rechercher un fichier" + PARA + "Extention .dfm" + CR + "En cours : " + CR + nom1;
    if (c == &Command4) return "Rechercher un fichier" + PARA + "Extention .dfm" + CR + "En cours : " + CR + nom2;
    if (c == &Label3)
        return "Entrez la nouvelle valeur temps de préchargement avant le mixage" + CR +
               "Cette valeur ne devrait pas ètre modifié" + CR +
               "Elle est également gérée en interne en fonction de la longueur des jingles" + PARA + "Par défaut 7" +
               CR + "En cours : " + n(prechargement_en_cours);
    if (c == &Label4)
        return "Valeur de superposition " + CR + "Entrez la nouvelle valeur" + CR +
               "(valeur superposition dans fenètre principale)" + PARA +
               "Ex en s un mp3 (convertion brute d'un CD 6 a 8)" + CR + "Ex en s un mp3 (sans les blancs 1 a 2)" +
               PARA + "Par défaut 6" + CR + "En cours : " + n(superposition);
    if (c == &Label5)
        return "Valeur_maxi d'un jingles" + CR + "Entrez la nouvelle valeur" + CR +
               "voir parametre régionaux si erreur Type incompatible" + CR +
               "Remplacer la virgule par un point dans séparation des décimales" + PARA + "Par défaut : 30" + CR +
               "En cours : " + n(valeur_max_jingles);
    if (c == &Label6)
        return "Vitesse fondu audio" + CR + "Temps fondu audio" + PARA + "Entrez les nouvelles valeurs fondu audio" +
               CR + "Minimum 10  (maxi 100 très long)" + CR + "Minimum 10  (maxi 20 très long)" + PARA +
               "En cours : " + n(Mix_audio_vitesse) + CR + "En cours : " + n(Mix_audio);
    if (c == &Text6)
        return "Vitesse fondu audio" + CR +
               "Entrez la nouvelle valeur fondu audio (rapidité) en fin de piste , en lecture liste ou Zapping" + CR +
               "Minimum 10  (maxi 100 très long)" + PARA + "Par défaut : 40" + CR + "En cours : " +
               n(Mix_audio_vitesse);
    if (c == &Text14)
        return "Temps fondu audio" + CR +
               "Entrez la nouvelle valeur fondu audio (temps) en fin de piste , en lecture liste ou Zapping" + PARA +
               "Maxi 20s avec une rapidité de valeur : 100" + CR + "Minimum 5 " + PARA + "Par défaut : 13" + CR +
               "En cours : " + n(Mix_audio);
    if (c == &Label7)
        return "Valeur atténuation audio pour mixage jingles" + CR +
               "Entrez la nouvelle valeur atténuation audio du lecteur en cours" + CR +
               "atténuation pour mixage jingles maxi 10 " + PARA + "Par défaut : 3" + CR + "En cours : " +
               n(Mix_audio_attenuation);
    if (c == &Label8)
        return "Entrez la nouvelle valeur (de 500 a 1000 (1000 = 1 S) " + PARA +
               "Plus la valeur est faible plus la vitesse de calcul est rapide" + CR +
               "A ajuster suivant PC (par défaut 1000)" + CR + "En cours valeur : " + n(Valeur_vitesse_timer) + CR +
               "Ne changer cette valeur que dans le cas de lecture liste," + CR +
               "en mode lecture continue ou aléatoire ," + CR +
               "si les enchainements ne sont pas réguliers (Voir aussi l'aide pour certain fichier)";
    if (c == &Label10)
        return "Pour retour arriere rapide" + CR + "Entrez la nouvelle valeur pour cette session" + CR +
               "voir parametre régionaux si erreur Type incompatible" + CR +
               "Remplacer la virgule par un point dans séparation des décimales" + PARA + "Exemple en secondes" + CR +
               "0.3";
    if (c == &Label12)
        return "Valeur superposition " + CR + "Lors d'un chargement d'un jingles" + CR +
               "Cette valeur ne devrait pas etre  modifié" + PARA + "En cours : " + n(Forcer_Mix_Jingles);
    if (c == &Image1) return version() + PARA + "Fermeture de la fenètre :" + CR + " Paramètres ";
    // The form's own help names the three picture files and the program folder when any picture
    // was missing. It never returns null, so Form_MouseMove always replaces the caption.
    if (c == this) {
        if (images_trouvees) return version() + PARA + "Paramètres " + CR + "Options ";
        return "Attention" + CR + "Des fichiers graphique pour cette fenètre n'ont pas étés trouvés" + PARA +
               "fichier : Logo_form_option.jpg" + CR + "fichier : bouton_noir_gros.jpg" + CR +
               "fichier : bouton_noir_grosdoux.jpg" + PARA + "Ces fichiers sont a copier dans : " + Chemin_programme;
    }
    return QString();
}
