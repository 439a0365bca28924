/*
 * Simulated filter graph driven by process-wide static stores: a table of known files, a set of
 * paths that time out, a registry of live graphs and a counter that numbers them. Installation
 * clears those stores and swaps in a factory that makes GrapheSimule objects, then restores the
 * previous factory when it goes. A test defines files, lets the program create and drive graphs,
 * and moves time with avancer. It then reads the journal, to which RenderFile, the transport calls
 * and the setters each add a line.
 */
#include "support/graphe_simule.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/erreur.h"

namespace {
struct Fichier {
    double duree;
    bool son;
    bool image;
};
// The stores are function-local statics, so they exist on first use whatever the order of static
// initialisation.
QHash<QString, Fichier>& table() {
    static QHash<QString, Fichier> t;
    return t;
}
QSet<QString>& lents() {
    static QSet<QString> l;
    return l;
}
std::vector<GrapheSimule*>& graphes() {
    static std::vector<GrapheSimule*> g;
    return g;
}
int& dernier_numero() {
    static int n = 0;
    return n;
}
}  // namespace

GrapheSimule::Installation::Installation() {
    // The reset comes before the factory swap, so the graphs of this test are numbered from 1.
    reinitialiser();
    m_avant = FilgraphManager::installer_fabrique([] { return std::make_shared<GrapheSimule>(); });
}

GrapheSimule::Installation::~Installation() { FilgraphManager::installer_fabrique(m_avant); }

// Numbers start at 1 after reinitialiser and are not reused until the next reset; the registry
// keeps construction order.
GrapheSimule::GrapheSimule() : m_numero(++dernier_numero()) { graphes().push_back(this); }

GrapheSimule::~GrapheSimule() {
    auto& g = graphes();
    // Each graph removes itself so that vivants() and avancer() never reach a destroyed graph.
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void GrapheSimule::definir(const QString& chemin, double duree, bool son, bool image) {
    table().insert(chemin, {duree, son, image});
}

void GrapheSimule::definir_lent(const QString& chemin) { lents().insert(chemin); }

void GrapheSimule::reinitialiser() {
    table().clear();
    lents().clear();
    journal().clear();
    dernier_numero() = 0;
}

void GrapheSimule::avancer(double secondes) {
    // Paused and stopped graphs keep their position, and a running one stops at its duration: 198
    // s of a 200 s file plus 5 gives 200.
    for (GrapheSimule* g : graphes())
        if (g->m_etat == etat_graphe::EnLecture)
            g->m_position = std::min(g->m_duree, g->m_position + secondes);
}

const std::vector<GrapheSimule*>& GrapheSimule::vivants() { return graphes(); }

QStringList& GrapheSimule::journal() {
    static QStringList j;
    return j;
}

void GrapheSimule::noter(const QString& operation, const QString& argument) const {
    QString ligne = QString::number(m_numero) + QLatin1Char(' ') + operation;
    // Tests isNull rather than isEmpty: setCaption("") still logs "3 Caption" with a trailing
    // space, while calls with no argument add nothing.
    if (!argument.isNull()) ligne += QLatin1Char(' ') + argument;
    journal().append(ligne);
}

void GrapheSimule::RenderFile(const QString& chemin) {
    noter(QStringLiteral("RenderFile"), chemin);
    // The slow set is checked first, so a path that is both defined and slow still times out and
    // loads nothing.
    if (lents().contains(chemin))
        throw Erreur(err::DelaiDepasse, QStringLiteral("Délai de chargement dépassé : ") + chemin);
    auto it = table().constFind(chemin);
    if (it == table().constEnd())
        throw Erreur(err::RenduImpossible, QStringLiteral("Resource not found."));
    m_chemin = chemin;
    m_duree = it->duree;
    m_son = it->son;
    m_image = it->image;
    // A successful load starts at position 0, stopped; a failed one leaves the previous file's
    // state in place.
    m_position = 0;
    m_etat = etat_graphe::Arrete;
}

void GrapheSimule::Run() {
    noter(QStringLiteral("Run"));
    m_etat = etat_graphe::EnLecture;
}

void GrapheSimule::Pause() {
    noter(QStringLiteral("Pause"));
    m_etat = etat_graphe::EnPause;
}

void GrapheSimule::Stop() {
    noter(QStringLiteral("Stop"));
    m_etat = etat_graphe::Arrete;
}

int32_t GrapheSimule::GetState(int32_t) { return m_etat; }
double GrapheSimule::Duration() { return m_duree; }
double GrapheSimule::CurrentPosition() { return m_position; }

void GrapheSimule::setCurrentPosition(double secondes) {
    // The journal keeps the requested value and the graph the clamped one: on a 200 s file, 250 is
    // logged but the position becomes 200.
    noter(QStringLiteral("CurrentPosition"), QString::number(secondes));
    m_position = std::clamp(secondes, 0.0, m_duree);
}

int32_t GrapheSimule::Volume() {
    exiger_son(m_son);
    return m_volume;
}

void GrapheSimule::setVolume(int32_t niveau) {
    noter(QStringLiteral("Volume"), QString::number(niveau));
    // The sound check runs before the level check, and the call is already logged when either one
    // throws.
    exiger_son(m_son);
    verifier_niveau(niveau);
    m_volume = niveau;
}

QString GrapheSimule::Caption() { return m_titre; }

void GrapheSimule::setCaption(const QString& titre) {
    noter(QStringLiteral("Caption"), titre);
    m_titre = titre;
}
