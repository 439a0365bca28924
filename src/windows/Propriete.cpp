/*
 * Previews one list entry's file, lets the user mark its start and end points from the playing
 * position, and writes the edited fields back into the list the playlist window holds.
 * prendre_entree must set the list name, record number and path before a preview or a save.
 * Label11 builds the media graph and its timers follow it: Timer1 moves the bar, Timer2 copies the
 * position into the start mark (Text1) and Timer3 into the end mark (Text2). Label12 and Label13
 * pause or resume the graph, and pausing fixes the mark. The save checks the list and the numbers,
 * then hands the record to Liste_son::modifier_entree, which finds the entry again by its path.
 * Closing only hides the dialog and stops the preview.
 */
#include "windows/Propriete.h"

#include <QPointer>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <cmath>

#include "config/Radio.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "platform/programme.h"
#include "playlist/fichier_liste.h"
#include "playlist/volume_liste.h"
#include "windows/Liste_son.h"

using namespace Radio;

namespace {
// The fore colour a step or play label takes while a button is down on it; the next move over that
// label, or over the window, sets its colour again.
constexpr int32_t CouleurAppui = -2147483630;  // the system's button text

// The preview's position as the marks show it.
QString position_texte(const IMediaPosition& p) { return rt::format_nombre(p.CurrentPosition()); }

// A whole number of the bar's units, halves to even.
int entier(double x) { return rt::CInt(rt::CStr(x)); }
}  // namespace

// The end mark (Label13) and stop (Label14) start disabled: Label11 enables stop once a preview
// starts, and Label12 enables the end mark at the first pause, after a start mark was taken.
Propriete::Propriete() {
    setWindowTitle(QStringLiteral("Propriété"));
    Label13.setEnabled(false);
    Label14.setEnabled(false);
    Label12.setToolTip(QStringLiteral("Sélection Début / pause"));
    Label13.setToolTip(QStringLiteral("Sélection Fin / pause"));
    Label7.setToolTip(QStringLiteral("Reculer"));
    Label8.setToolTip(QStringLiteral("Reculer"));
    Label9.setToolTip(QStringLiteral("Avancer"));
    Label10.setToolTip(QStringLiteral("Avancer"));

    // Row 0 holds the caption across all four columns and rows 1 to 5 hold the five caption/field
    // pairs, so rang is 6 after the loop. The step arrows sit beside the start mark (row 1) and
    // the end mark (row 2), and the play row, the bar and the buttons then take rows 6, 7 and 8.
    auto* g = new QGridLayout(this);
    g->addWidget(&Label1, 0, 0, 1, 4);
    const struct {
        const char* titre;
        TextBox* texte;
    } champs[] = {{"Début lecture piste", &Text1}, {"Fin de piste", &Text2}, {"Genre ", &Text3},
                  {"Volume", &Text4},              {"Durée piste", &Text5}};
    int rang = 1;
    for (const auto& c : champs) {
        g->addWidget(new Label(this, QString::fromUtf8(c.titre)), rang, 0);
        g->addWidget(c.texte, rang, 1);
        ++rang;
    }
    g->addWidget(&Label7, 1, 2);
    g->addWidget(&Label9, 1, 3);
    g->addWidget(&Label8, 2, 2);
    g->addWidget(&Label10, 2, 3);
    auto* lecture = new QHBoxLayout;
    for (Label* l : {&Label11, &Label12, &Label13, &Label14}) lecture->addWidget(l);
    g->addLayout(lecture, rang++, 0, 1, 4);
    g->addWidget(&picProgBack, rang++, 0, 1, 4);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(&AnyButton2);
    boutons->addWidget(&AnyButton1);
    g->addLayout(boutons, rang, 0, 1, 4);
    // Tab follows the layout, row by row; "Valider" stands before "Fermer". The toolkit links
    // only controls that take the focus.
    QWidget* precedent = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{&Text1, &Label7, &Label9, &Text2, &Label8, &Label10, &Text3, &Text4,
                                                     &Text5, &Label11, &Label12, &Label13, &Label14, &AnyButton2,
                                                     &AnyButton1}) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (precedent) setTabOrder(precedent, w);
        precedent = w;
    }

    Label11.Click = [this] { Label11_Click(); };
    Label12.Click = [this] { Label12_Click(); };
    Label13.Click = [this] { Label13_Click(); };
    Label14.Click = [this] { Label14_Click(); };
    Label7.Click = [this] { Label7_Click(); };
    Label8.Click = [this] { Label8_Click(); };
    Label9.Click = [this] { Label9_Click(); };
    Label10.Click = [this] { Label10_Click(); };
    // Hovering a label gives it a colour readable on the window's ground; Form_MouseMove puts
    // every label back when the pointer reaches the window itself.
    for (Label* l : {&Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13, &Label14}) {
        l->MouseMove = [l](int, int, float, float) { l->setForeColor(survol_lisible(coul_fenètre)); };
        l->MouseDown = [l](int, int, float, float) { l->setForeColor(CouleurAppui); };
    }
    AnyButton1.Click = [this] { AnyButton1_Click(); };
    AnyButton2.Click = [this] { AnyButton2_Click(); };
    // The pointer's X over the bar gives both the percentage tooltip and the seek point.
    picProgBack.MouseMove = [this](int, int, float X, float) { picProgBack_info_bulle(X); };
    picProgBack.MouseDown = [this](int, int, float X, float) { picProgBack_positionner(X); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
    Timer3.Tick = [this] { Timer3_Timer(); };
    Text1.Click = [this] { Text1_Click(); };
    Text2.Click = [this] { Text2_Click(); };
    setMouseTracking(true);
}

// Only stores the entry. Label11 reads m_chemin at its next click, and AnyButton2 reads all three
// values, so this call must come before either of them.
void Propriete::prendre_entree(const QString& liste, int32_t numero, const QString& chemin) {
    m_liste = liste;
    m_numero = numero;
    m_chemin = chemin;
}

// ---------------------------------------------------------------------------------------------
// Preview

void Propriete::Label11_Click() {
    // Each click builds a new graph and points graphe, position and audio at it. The bar's maximum
    // is the duration in whole units, but never below 1: a 0.4 length rounds to 0 and still gives
    // a range of 1. If rendering or running throws, all three are cleared, so the timers and the
    // other buttons see a null graph and do nothing.
    FilgraphManager nouveau = FilgraphManager::creer();
    graphe = nouveau;
    position = nouveau;
    audio = nouveau;
    try {
        graphe.RenderFile(m_chemin);
        picProgBack.setMax(std::max(1, entier(position.Duration())));
        Label14.setEnabled(true);
        graphe.Run();
        Timer1.setEnabled(true);
        Timer2.setEnabled(true);
    } catch (const Erreur&) {
        graphe = nullptr;
        position = nullptr;
        audio = nullptr;
    }
}

// Toggles the preview. Pausing freezes the start mark at the current position, stops both mark
// timers and enables the end mark. Resuming makes Timer2 follow the position into Text1 again.
void Propriete::Label12_Click() {
    if (graphe.estNul()) return;
    try {
        if (graphe.GetState(0) != etat_graphe::EnLecture) {
            graphe.Run();
            Timer2.setEnabled(true);
        } else {
            graphe.Pause();
            Timer2.setEnabled(false);
            Timer3.setEnabled(false);
            Label13.setEnabled(true);
            Text1.setText(position_texte(position));
        }
    } catch (const Erreur& e) {
        MsgBox(e.description(), boites::Critique);
    }
}

// Both branches write the current position into the end mark. Resuming also makes Timer3 keep it
// up to date.
void Propriete::Label13_Click() {
    if (graphe.estNul()) return;
    try {
        if (graphe.GetState(0) != etat_graphe::EnLecture) {
            graphe.Run();
            Timer3.setEnabled(true);
        } else {
            graphe.Pause();
            Timer3.setEnabled(false);
            Timer2.setEnabled(false);
        }
        Text2.setText(position_texte(position));
    } catch (const Erreur& e) {
        MsgBox(e.description(), boites::Critique);
    }
}

// Errors are dropped, so closing the dialog goes on even when the graph cannot stop.
void Propriete::Label14_Click() {
    try {
        if (!graphe.estNul()) graphe.Stop();
        picProgBack.setValue(0);
    } catch (const Erreur&) {
    }
}

// Moves the preview position by pas and shows the new position in the mark. A backward step is
// refused while the mark's whole value is 0 or less: a mark of "0.04" gives 0, so it stays put.
// Any Erreur ends the step silently.
void Propriete::pas_marque(TextBox& marque, double pas, bool seulement_au_dessus_de_zero) {
    try {
        if (seulement_au_dessus_de_zero && rt::CInt(marque.Text()) <= 0) return;
        position.setCurrentPosition(position.CurrentPosition() + pas);
        marque.setText(position_texte(position));
    } catch (const Erreur&) {
    }
}

// Label7 and Label8 step the start and end marks back by 0.1; Label9 and Label10 step them
// forward.
void Propriete::Label7_Click() { pas_marque(Text1, -0.1, true); }
void Propriete::Label9_Click() { pas_marque(Text1, 0.1, false); }
void Propriete::Label8_Click() { pas_marque(Text2, -0.1, true); }
void Propriete::Label10_Click() { pas_marque(Text2, 0.1, false); }

// Without a preview graph the timers have nothing to follow.
void Propriete::Timer1_Timer() {
    if (!position.estNul()) picProgBack.setValue(entier(position.CurrentPosition()));
}
void Propriete::Timer2_Timer() {
    if (!position.estNul()) Text1.setText(position_texte(position));
}
void Propriete::Timer3_Timer() {
    if (!position.estNul()) Text2.setText(position_texte(position));
}

// Clicking a mark field stops the timer that fills it, so a value the user types is not
// overwritten.
void Propriete::Text1_Click() { Timer2.setEnabled(false); }
void Propriete::Text2_Click() { Timer3.setEnabled(false); }

// The percentage is the pointer's share of the bar's usable width, shown only once the bar has
// moved off 0. A pointer halfway along gives 50%.
void Propriete::picProgBack_info_bulle(float X) {
    picProgBack.setToolTip(QStringLiteral("lecteur chargé (F8) avec : ") + m_chemin);
    if (picProgBack.Value() != 0)
        picProgBack.setCaption(QString::number(entier(X * 100.0 / PositionBar::LargeurUtile)) + QLatin1Char('%'));
}

// Seeks to the rounded percentage of the duration. A pointer at a quarter of the usable width
// gives p = 25 and a position of 25 × Duration / 100.
void Propriete::picProgBack_positionner(float X) {
    try {
        const int p = entier(X * 100.0 / PositionBar::LargeurUtile);
        if (!position.estNul()) position.setCurrentPosition(p * position.Duration() / 100);
    } catch (const Erreur&) {
    }
}

// ---------------------------------------------------------------------------------------------
// Writing the entry back, closing

void Propriete::AnyButton2_Click() {
    // Both the entry's list and the playlist window's list name must be set before anything is
    // written.
    if (m_liste.isEmpty() || chemin_liste.isEmpty()) {
        MsgBox(QStringLiteral("Pas de nom de fichier"), boites::Critique);
        return;
    }
    // The refusal is shown by sauvegarde_refusee itself, so this returns without a message of its
    // own.
    Liste_son& l = Liste_son::instance();
    if (l.sauvegarde_refusee()) return;
    // The entry goes into the list in hand, the one the window shows: a save since the dialog
    // opened may have made another file of it.
    if (!fichier_liste::au_format_dfm(chemin_liste)) return;
    // The record is written whole or not at all: every number is checked first.
    for (TextBox* t : {&Text1, &Text2, &Text4}) {
        if (!rt::IsNumeric(rt::Trim(t->Text()))) {
            MsgBox(QStringLiteral("Valeur non numérique : ") + t->Text(), boites::Exclamation);
            t->setFocus();
            return;
        }
    }
    // The volume field holds the table value and is stored as the percentage volume_liste maps it
    // to. Text4 then shows the stored figure, and m_liste now names the list in hand, so the next
    // save targets the same file.
    TypeEnregListe e;
    e.chemin = m_chemin;
    e.debut_lecture = rt::CDbl(rt::Trim(Text1.Text()));
    e.fin_lecture = rt::Trim(Text2.Text());
    e.genre = Text3.Text();
    e.volume = volume_liste::pourcent_de_table(rt::CDbl(rt::Trim(Text4.Text())));
    e.duree_piste = Text5.Text();
    programme::aller_au_dossier();
    m_liste = chemin_liste;
    Text4.setText(QString::number(e.volume));
    // Rows may have moved while the dialog was open: the entry is found again by its path,
    // and no other entry is ever written over.
    QPointer<Propriete> moi(this);
    const QString chemin = m_chemin;
    l.modifier_entree(
        {m_numero}, true, m_chemin, Qt::CaseSensitive,
        [e](TypeEnregListe& stocke) {
            // The stored entry keeps its own path. Only the edited fields are taken from the
            // dialog.
            const QString garde = stocke.chemin;
            stocke = e;
            stocke.chemin = garde;
        },
        [moi, chemin](int numero) {
            // 0 means the file no longer holds the entry and -1 that it holds no record at all;
            // either way nothing was written. The path was copied by value so the message still
            // has it if the dialog is gone.
            if (numero <= 0) {
                MsgBox(QStringLiteral("L'entrée ne figure plus dans la liste, aucune modification :") +
                           QStringLiteral("\r") + chemin,
                       boites::Exclamation);
                return;
            }
            // The QPointer is null if the dialog was destroyed before the write ended. Otherwise
            // m_numero follows the entry's new row, so the next save looks there first.
            if (moi) moi->m_numero = numero;
        });
}

// Hides the dialog rather than destroying it, and stops the preview through the stop handler.
void Propriete::AnyButton1_Click() {
    hide();
    Label14_Click();
}

// The unload is always cancelled, so the same dialog object can be shown again.
void Propriete::Form_Unload(int16_t& Cancel) {
    Cancel = 1;
    AnyButton1_Click();
}

// Form_Unload always sets annuler to 1, so the close event is always ignored and the window is
// only hidden.
void Propriete::closeEvent(QCloseEvent* e) {
    int16_t annuler = 0;
    evenement::utilisateur([&] { Form_Unload(annuler); });
    if (annuler) e->ignore();
}

// 27 is the ASCII Escape key.
void Propriete::Form_KeyPress(int16_t KeyAscii) {
    if (KeyAscii == 27) close();
}

// The VB-style handler runs only when evenement::code_caractere gives a non-zero code; the base
// handler runs for every key.
void Propriete::keyPressEvent(QKeyEvent* e) {
    const int code = evenement::code_caractere(e);
    if (code) evenement::utilisateur([&] { Form_KeyPress(int16_t(code)); });
    Form::keyPressEvent(e);
}

void Propriete::Form_MouseMove() {
    // Back to the labels' colour at rest, readable on the window's ground.
    for (Label* l : findChildren<Label*>()) l->setForeColor(texte_lisible(coul_label, coul_fenètre));
}

void Propriete::mouseMoveEvent(QMouseEvent* e) {
    Form::mouseMoveEvent(e);
    evenement::utilisateur([this] { Form_MouseMove(); });
}
