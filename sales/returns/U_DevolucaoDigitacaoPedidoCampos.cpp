// The header fields of the return order entry: each code field's pick list (what the company's
// parameters, the user, the agent and the client allow), opened by its button or F3, and its exit
// rule, which checks the typed code, fills the name beside it and fills or opens dependent fields.
// Exit rules that test a code run only while the order row has changes; a refusal shows its
// message and ends the exit with a silent abort, keeping what the exit wrote before it.
#include <string>
#include <vector>

#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"

namespace vorna {

namespace {

using TF = TF_DevolucaoDigitacaoPedido;

// ---- statements

// The agents of the user's sales teams, of the order's team when one is set (:CODIGO_EQUIPE_VENDA
// null otherwise).
std::string SqlAgentesDaEquipe(const char* colunas, const char* condicao) {
    // An agent who sits in two of the user's teams comes out of the joins twice, and DISTINCT
    // folds the rows into one. The text in condicao is glued on right after the closing bracket,
    // so it must start with its own line break and be an AND test or an ORDER BY. The text in
    // colunas may use the aliases R, E, M, U and V.
    return std::string("SELECT /*PRG #5122*/ DISTINCT ") + colunas +
           "\r\n"
           "  FROM VORNA_FIN.REPRESENTANTE R\r\n"
           "  JOIN VORNA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\r\n"
           "  JOIN VORNA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\r\n"
           "  JOIN VORNA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\r\n"
           "  JOIN VORNA_VEN.EQUIPE_VENDA V ON V.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\r\n"
           " WHERE U.USERNAME = USER\r\n"
           "   AND (:CODIGO_EQUIPE_VENDA IS NULL OR V.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)" +
           condicao;
}

// The categories of the agent (CATEGORIA_PEDIDO_REPRESENTANTE) or of the client; with the company
// permission, those allowed for the order's company.
struct TCategorias {
    const char* tabela;
    // One name serves three purposes: the column of the link table, the bind variable of the
    // statement and the field of the order row that ParametrosCategoria reads. The three must stay
    // spelled alike.
    const char* coluna;
    const char* tipo;   // the "Tipo" column of the lists that join both
};
// The type letters also decide the order of the joined lists: "R" sorts after "C", so a descending
// sort on the type puts the agent's categories first and an ascending one the client's.
constexpr TCategorias kCategoriasDoAgente{"CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "R"};
constexpr TCategorias kCategoriasDoCliente{"CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "C"};

// The link is tested with EXISTS instead of a join, so a category gives one row however many link
// rows it has. The column order is fixed, because callers count on it: 1 code, 2 description, 3
// default flag, 4 type when asked for.
std::string SqlCategorias(const TCategorias& c, bool comTipo, bool comPermissao, const char* condicao) {
    std::string sql = std::string("SELECT /*PRG #5122*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\",\r\n"
                                  "       NVL(C.CATEGORIA_DEFAULT, 0) \"Default\"") +
                      (comTipo ? std::string(", '") + c.tipo + "' \"Tipo\"" : std::string()) +
                      "\r\n  FROM VORNA_VEN.CATEGORIA_PEDIDO C\r\n"
                      " WHERE EXISTS (SELECT 1 FROM VORNA_VEN." + c.tabela + " L\r\n"
                      "                WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
                      "                  AND L." + c.coluna + " = :" + c.coluna + ")";
    // A category with PERMISSAO_EMPRESA null or 0 is open to every company. One with 1 needs a row
    // for the order's company in CATEGORIA_PEDIDO_EMPRESA, and any other value keeps it out of the
    // list.
    if (comPermissao)
        sql += "\r\n   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0\r\n"
               "        OR (C.PERMISSAO_EMPRESA = 1\r\n"
               "            AND EXISTS (SELECT 1 FROM VORNA_VEN.CATEGORIA_PEDIDO_EMPRESA X\r\n"
               "                         WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
               "                           AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA)))";
    // The condition lands at the end of the WHERE clause. In a joined statement each half gets its
    // own copy, since a condition after the second half would leave the first one unfiltered.
    return sql + condicao;
}

// By FILTRO_CATEGORIA_PEDIDO 0 to 3: whose categories, in which order the list shows them.
struct TFiltroCategoria {
    // These point at the constants above, so an entry stays valid for the whole run and can be
    // compared or passed on without copying.
    const TCategorias* primeiras;
    const TCategorias* outras;   // joined to the first ones, or none
    // Column positions of the list's SELECT. Position 4, the type, exists only when two sets are
    // joined, so an entry without outras may sort by 1 to 3 only.
    const char* ordem;
};
// The index is the filter value itself, so the order of the entries must not change. Filter 2, for
// instance, joins the agent's and the client's categories and shows the agent's first, because its
// sort takes the type descending and "R" comes after "C".
constexpr TFiltroCategoria kFiltrosCategoria[] = {
    {&kCategoriasDoAgente, nullptr, "3 DESC"},
    {&kCategoriasDoCliente, nullptr, "3 DESC"},
    {&kCategoriasDoAgente, &kCategoriasDoCliente, "4 DESC, 3 DESC, 1 DESC"},
    {&kCategoriasDoCliente, &kCategoriasDoAgente, "4, 3, 1 DESC"},
};

// A filter outside 0 to 3 acts as 0, the agent's categories.
const TFiltroCategoria& FiltroCategoria(int filtro) { return kFiltrosCategoria[filtro >= 0 && filtro <= 3 ? filtro : 0]; }

// Builds two statements from one filter. With lista true it is the pick list: company permission,
// sort order and, for joined sets, the type column. With lista false it is the check of one typed
// code, which needs none of these.
std::string SqlCategoriasDoFiltro(int filtro, bool lista, const char* condicao) {
    const TFiltroCategoria& f = FiltroCategoria(filtro);
    const bool uniao = f.outras != nullptr;
    // The type column is asked for only when a second set follows. Both halves of a UNION need the
    // same number of columns, so this flag and the one for the second half must agree whenever
    // uniao is true.
    std::string sql = SqlCategorias(*f.primeiras, lista && uniao, lista, condicao);
    // UNION drops equal rows. In the check a category linked to both agent and client therefore
    // gives one row, while in the list the type tells the two apart and it shows twice, once as
    // "R" and once as "C".
    if (uniao) sql += "\r\nUNION\r\n" + SqlCategorias(*f.outras, lista, lista, condicao);
    return lista ? sql + "\r\n ORDER BY " + f.ordem : sql;
}

// The price tables of the order's agent, of the order's company when the tables are kept per company.
std::string SqlTabelasDoAgente(const char* colunas, const char* condicao) {
    // With DESCENTRALIZADA at 1 only tables of the order's company pass. With 0 the left side of
    // the OR is already true and tables of any company pass. The agent link is required either
    // way, and condicao must open with its own line break.
    return std::string("SELECT /*PRG #5122*/ ") + colunas +
           "\r\n"
           "  FROM VORNA_VEN.TABELA_PRECO T\r\n"
           " WHERE EXISTS (SELECT 1 FROM VORNA_VEN.TABELA_PRECO_REPRESENTANTE R\r\n"
           "                WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\r\n"
           "                  AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\r\n"
           "   AND (:DESCENTRALIZADA <> 1 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)" +
           condicao;
}

// The payment conditions allowed for the situation of the client :CODIGO_CLIENTE.
std::string SqlCondicoesDoCliente(const char* condicao) {
    // The client's situation links him to the conditions, not the client himself: two clients in
    // the same situation get the same list. Callers read the columns by position, the description
    // first and the code second, so a new column belongs at the end.
    return std::string("SELECT /*PRG #5122*/ P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"\r\n"
                       "  FROM VORNA_VEN.CONDICAO_PAGAMENTO P\r\n"
                       "  JOIN VORNA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\r\n"
                       "  JOIN VORNA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\r\n"
                       " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE") +
           condicao;
}

// The payment species' kinds as the species list names them; any other code shows as it stands.
struct TTipoEspecie {
    const char* codigo;
    const char* nome;
};
// SqlEspecies writes these texts between single quotes into its statement, so a name with an
// apostrophe would have to be doubled here.
constexpr TTipoEspecie kTiposEspecie[] = {{"CO", "Cobrança"}, {"CA", "Carteira"}, {"CH", "Cheque-Pré"}, {"AV", "À Vista"}};

// The species of the client (ESPECIE_COBRANCA_CLIENTE) or of the agent (ESPECIE_COBRANCA_REPRES).
struct TEspecies {
    const char* tabela;
    // Used both as the column of the link table and as the name of the bind variable, so whoever
    // runs the statement must pass a parameter of exactly this name.
    const char* coluna;
};
constexpr TEspecies kEspeciesDoCliente{"ESPECIE_COBRANCA_CLIENTE", "CODIGO_CLIENTE"};
constexpr TEspecies kEspeciesDoAgente{"ESPECIE_COBRANCA_REPRES", "CODIGO_REPRESENTANTE"};

std::string SqlEspecies(const TEspecies& e) {
    // The pairs are strung together into one DECODE: E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira'
    // and so on. The last argument, E.TIPO again, is the default that lets an unlisted code
    // through unchanged.
    std::string tipo = "DECODE(E.TIPO";
    for (const TTipoEspecie& t : kTiposEspecie) tipo += std::string(", '") + t.codigo + "', '" + t.nome + "'";
    tipo += ", E.TIPO)";
    return "SELECT /*PRG #5122*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", " + tipo +
           " \"Tipo\"\r\n"
           "  FROM VORNA_FIN.ESPECIE_COBRANCA E\r\n"
           " WHERE EXISTS (SELECT 1 FROM VORNA_FIN." + e.tabela + " L\r\n"
           "                WHERE L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND L." + e.coluna + " = :" + e.coluna + ")\r\n"
           " ORDER BY 1";
}

// Counts the link rows between one species and one client or agent. Zero means the species is not
// allowed, and DBEdit11Exit refuses it on that.
std::string SqlEspecieDe(const TEspecies& e) {
    return std::string("SELECT /*PRG #5122*/ COUNT(*) FROM VORNA_FIN.") + e.tabela +
           "\r\n WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND " + e.coluna + " = :" + e.coluna;
}

// A fragment, not a statement. The %s stands for the region column of the statement it is put into
// and is filled by RegiaoDoUsuario, since a bind variable can carry a value but not a column name.
constexpr const char* kRegioesDoUsuario =
    "EXISTS (SELECT 1 FROM VORNA_FIN.REGIAO_USUARIO U\r\n"
    "                     WHERE U.SEQUENCIAL_REGIAO_VENDA = %s AND U.USUARIO = USER)";

// RegiaoDoUsuario("G.SEQUENCIAL_REGIAO_VENDA"), for example, ties the test to the agent's region
// link, while the region list passes its own R column. Pass only column names written in the code,
// because the text goes into the statement as it is.
std::string RegiaoDoUsuario(const char* coluna) { return StringReplace(kRegioesDoUsuario, "%s", coluna, rfReplaceAll); }

// Gives no row both for a region that does not exist and for one that is not linked to the user,
// so DBEdit7Exit treats the two alike.
constexpr const char* kRegiaoDoUsuario =
    "SELECT /*PRG #5122*/ R.NOME FROM VORNA_FIN.REGIAO_VENDA R\r\n"
    "  JOIN VORNA_FIN.REGIAO_USUARIO U ON U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\r\n"
    " WHERE R.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER";

// The middle of a statement, from FROM to the user test. Callers put their own SELECT before it
// and add an ORDER BY or a further AND after it, so the team list and the exit check share the
// same rule on whose teams count.
constexpr const char* kEquipesDoUsuario =
    "  FROM VORNA_VEN.EQUIPE_VENDA E\r\n"
    "  JOIN VORNA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\r\n"
    " WHERE U.USERNAME = USER";

// A cancelled table gives no row here, so such a client is treated as one without a table of his
// own. A null CANCELADO counts as not cancelled.
constexpr const char* kTabelaDoCliente =
    "SELECT /*PRG #5122*/ T.NUMERO_TABELA FROM VORNA_FIN.CLIENTE C\r\n"
    "  JOIN VORNA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\r\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1";

constexpr const char* kDescricaoTabela =
    "SELECT /*PRG #5122*/ DESCRICAO FROM VORNA_VEN.TABELA_PRECO\r\n"
    " WHERE NUMERO_TABELA = :NUMERO_TABELA AND CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Only whether the count is above zero matters: it decides if the species come from the client or
// from the agent.
constexpr const char* kEspeciesProprias =
    "SELECT /*PRG #5122*/ COUNT(*) FROM VORNA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE";

constexpr const char* kEspeciePadrao =
    "SELECT /*PRG #5122*/ L.ID_ESPECIE_COBRANCA, E.DESCRICAO FROM VORNA_FIN.ESPECIE_COBRANCA_CLIENTE L\r\n"
    "  JOIN VORNA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = L.ID_ESPECIE_COBRANCA\r\n"
    " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.PADRAO = 1";

// The price table is an inner join, so a section whose link to the client names no table gives no
// row, and DBEdit9Exit then writes nothing.
constexpr const char* kSecaoDoCliente =
    "SELECT /*PRG #5122*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA\r\n"
    "  FROM VORNA_VEN.SECAO_COMERCIAL S\r\n"
    "  JOIN VORNA_VEN.SECAO_COMERCIAL_CLIENTE C ON C.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL\r\n"
    "  JOIN VORNA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\r\n"
    " WHERE S.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE";

// ---- the pick lists

Variant Campo(const TF& d, const char* nome) { return d.MainTable->FieldByName(nome)->AsVariant(); }

// A code as the statements bind it: null when it is not set.
Variant Codigo(const TF& d, const char* nome) {
    // Used where the statement itself tests the bind for null, as in "no team set, so any of the
    // user's teams". An unset code that reached it as some other value would be compared and match
    // nothing.
    const Variant v = Campo(d, nome);
    return Definido(v) ? v : Variant::Null();
}

struct TLista {
    std::string sql;
    TValoresParametros parametros;
};

// The statements test this as "<> 0", so 1 switches the region test off for a user who sees every
// order and 0 leaves it in force.
int VisualizaTodos(const TF& d) { return d.VisualizaPedidos() ? 1 : 0; }

TLista ListaEmpresas(const TF&) {
    // The '09' format gives two digits behind a place for the sign, so company 5 shows as "( 05) "
    // and its name. The search runs on this text, the result is the plain code in column 1.
    return {"SELECT /*PRG #5122*/ E.CODIGO_EMPRESA \"Código Empresa\",\r\n"
            "       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL \"Razão Social\"\r\n"
            "  FROM VORNA_FIS.EMPRESA E\r\n"
            " WHERE VORNA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\r\n"
            " ORDER BY 1",
            {}};
}

// The region test stands behind an OR, so one statement serves both kinds of user and only the
// bound 0 or 1 differs.
TLista ListaRegioes(const TF& d) {
    return {"SELECT /*PRG #5122*/ DISTINCT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Nome\"\r\n"
            "  FROM VORNA_FIN.REGIAO_VENDA R\r\n"
            " WHERE (:VISUALIZAR_PEDIDOS <> 0 OR " + RegiaoDoUsuario("R.SEQUENCIAL_REGIAO_VENDA") + ")\r\n"
            " ORDER BY 2",
            {{"VISUALIZAR_PEDIDOS", VisualizaTodos(d)}}};
}

TLista ListaEquipes(const TF&) {
    // The shared fragment ends inside its WHERE clause, so the sort order can follow directly.
    return {std::string("SELECT /*PRG #5122*/ DISTINCT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\"\r\n") +
                kEquipesDoUsuario + "\r\n ORDER BY 2",
            {}};
}

TLista ListaAgentes(const TF& d) {
    // Only "R" lists agents by the region of the order. Any other filter value falls through to
    // the agents of the user's teams.
    if (d.vFiltro_digitacao_pedido == "R")
        return {"SELECT /*PRG #5122*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\r\n"
                "  FROM VORNA_FIN.REPRESENTANTE R\r\n"
                "  JOIN VORNA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\r\n"
                "  JOIN VORNA_FIN.REGIAO_REPRESENTANTE G ON G.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\r\n"
                " WHERE G.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\r\n"
                "   AND (:VISUALIZAR_PEDIDOS <> 0 OR " + RegiaoDoUsuario("G.SEQUENCIAL_REGIAO_VENDA") + ")\r\n"
                " ORDER BY 2",
                {{"SEQUENCIAL_REGIAO_VENDA", Campo(d, "SEQUENCIAL_REGIAO_VENDA")}, {"VISUALIZAR_PEDIDOS", VisualizaTodos(d)}}};
    // A null team lists the agents of all the user's teams, a set one narrows the list to that
    // team, so the team has to be chosen first for the narrow list.
    return {SqlAgentesDaEquipe("E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"", "\r\n ORDER BY 2"),
            {{"CODIGO_EQUIPE_VENDA", Codigo(d, "CODIGO_EQUIPE_VENDA")}}};
}

TLista ListaClientes(const TF& d) {
    // By region, both the agent and the region must match, so a null in either leaves the list
    // empty. Otherwise the agent is optional: with none set, each client linked to at least one
    // agent is listed.
    const bool porRegiao = d.vFiltro_digitacao_pedido == "R";
    return {std::string("SELECT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\",\r\n"
                        "       E.CPF_CNPJ \"CNPJ\"\r\n"
                        "  FROM VORNA_FIN.CLIENTE C\r\n"
                        "  JOIN VORNA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\r\n"
                        " WHERE EXISTS (SELECT 1 FROM VORNA_FIN.CLIENTE_REPRESENTANTE L\r\n"
                        "                WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\r\n") +
                (porRegiao ? "                  AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\r\n"
                             "   AND C.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\r\n"
                           : "                  AND (:CODIGO_REPRESENTANTE IS NULL\r\n"
                             "                       OR L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE))\r\n") +
                " ORDER BY 2",
            porRegiao ? TValoresParametros{{"CODIGO_REPRESENTANTE", Campo(d, "CODIGO_REPRESENTANTE")},
                                           {"SEQUENCIAL_REGIAO_VENDA", Campo(d, "SEQUENCIAL_REGIAO_VENDA")}}
                      : TValoresParametros{{"CODIGO_REPRESENTANTE", Codigo(d, "CODIGO_REPRESENTANTE")}}};
}

// The description comes first and the code second, which is why kSecao takes its result from
// column 2 and searches in column 1.
TLista ListaSecoes(const TF& d) {
    return {"SELECT /*PRG #5122*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\"\r\n"
            "  FROM VORNA_VEN.SECAO_COMERCIAL S\r\n"
            " WHERE EXISTS (SELECT 1 FROM VORNA_VEN.SECAO_COMERCIAL_CLIENTE C\r\n"
            "                WHERE C.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE)\r\n"
            " ORDER BY 1",
            {{"CODIGO_CLIENTE", Campo(d, "CODIGO_CLIENTE")}}};
}

// The codes the filter's category statements name: the agent's, the client's, the company's.
TValoresParametros ParametrosCategoria(const TF& d) {
    // Must use the same filter value as the statement it is bound to, since that value decides
    // which binds the statement names.
    const TFiltroCategoria& f = FiltroCategoria(d.vFiltroCategoriaVenda);
    TValoresParametros p{{"CODIGO_EMPRESA", Campo(d, "CODIGO_EMPRESA")}};
    // A filter with one set has a null outras, which is skipped. Filter 0 thus binds the company
    // and the agent, filter 2 the company, the agent and the client.
    for (const TCategorias* c : {f.primeiras, f.outras})
        if (c) p.emplace_back(c->coluna, Campo(d, c->coluna));
    return p;
}

// Statement and parameters are made from the same vFiltroCategoriaVenda in one step, so they
// cannot drift apart.
TLista ListaCategorias(const TF& d) { return {SqlCategoriasDoFiltro(d.vFiltroCategoriaVenda, true, ""), ParametrosCategoria(d)}; }

// Shared by the list and by DBEdit5Exit, which adds the typed table number to it. Both statements
// come from SqlTabelasDoAgente and so need the same three binds.
TValoresParametros ParametrosTabela(const TF& d) {
    return {{"CODIGO_REPRESENTANTE", Campo(d, "CODIGO_REPRESENTANTE")},
            {"DESCENTRALIZADA", d.tabela_preco_descentralizada},
            {"CODIGO_EMPRESA", Campo(d, "CODIGO_EMPRESA")}};
}

TLista ListaTabelas(const TF& d) {
    // A null CANCELADO counts as not cancelled, so only tables marked with 1 stay off the list.
    return {SqlTabelasDoAgente("T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\"",
                               "\r\n   AND NVL(T.CANCELADO, 0) <> 1\r\n ORDER BY 1"),
            ParametrosTabela(d)};
}

TLista ListaCondicoes(const TF& d) {
    return {SqlCondicoesDoCliente("\r\n ORDER BY 1"), {{"CODIGO_CLIENTE", Campo(d, "CODIGO_CLIENTE")}}};
}

TLista ListaEspecies(const TF& d) {
    // The flag is set in DBEdit4Exit from the client's own species, so this list depends on the
    // client's exit rule having run. DBEdit11Exit reads the same flag to choose its link table.
    if (d.especie_pagamento_cliente) return {SqlEspecies(kEspeciesDoCliente), {{"CODIGO_CLIENTE", Campo(d, "CODIGO_CLIENTE")}}};
    return {SqlEspecies(kEspeciesDoAgente), {{"CODIGO_REPRESENTANTE", Campo(d, "CODIGO_REPRESENTANTE")}}};
}

// The search form's operators "Contendo" and "Finalizado", as 1-based positions.
constexpr int kContendo = 1, kFinalizado = 3;

// One header field: its editor and pick button, the order column the chosen value goes into, the
// list (with the result column and the initial search column and operator, 1-based) and the
// handlers bound to it.
struct TCampoCabecalho {
    // Pointers to members, not to controls: the entries are constants shared by any form object,
    // and the control is found only when an entry is applied to a form.
    TDBEdit* TF::*editor;
    TSpeedButton* TF::*botao;
    const char* coluna;
    TLista (*lista)(const TF&);
    // resultado names the column whose value goes into the order row, pesquisa the column the
    // search starts on. For kCondicao, 2 and 1 mean that the user searches by description and the
    // row gets the code.
    int resultado, pesquisa, operador;
    bool f3SoHabilitado;   // F3 opens the list only while the button is enabled
    void (TF::*clique)(TObject*);
    void (TF::*saida)(TObject*);
    // The key handler gets the key by reference, but the F3 handling only reads it and never
    // clears it.
    void (TF::*tecla)(TObject*, unsigned short&, TShiftState);
};

// editor, button, column, list, result column, search column, operator, F3 only while enabled, handlers
constexpr TCampoCabecalho kEmpresa{&TF::DBEdit2, &TF::SpeedButton1, "CODIGO_EMPRESA", ListaEmpresas, 1, 2, kContendo, true,
                                   &TF::SpeedButton1Click, &TF::DBEdit2Exit, &TF::DBEdit2KeyDown};
constexpr TCampoCabecalho kRegiao{&TF::DBEdit7, &TF::SpeedButton2, "SEQUENCIAL_REGIAO_VENDA", ListaRegioes, 1, 2, kContendo, true,
                                  &TF::SpeedButton2Click, &TF::DBEdit7Exit, &TF::DBEdit7KeyDown};
constexpr TCampoCabecalho kEquipe{&TF::dbEquipeVenda, &TF::b_EquipeVenda, "CODIGO_EQUIPE_VENDA", ListaEquipes, 1, 2, kContendo, true,
                                  &TF::b_EquipeVendaClick, &TF::dbEquipeVendaExit, &TF::dbEquipeVendaKeyDown};
// F3 works here even with the button disabled, so the read-only test in AbrePesquisa is what keeps
// a locked agent from being replaced.
constexpr TCampoCabecalho kAgente{&TF::DBEdit1, &TF::b_representante, "CODIGO_ENTIDADE_REPRESENTANTE", ListaAgentes, 1, 2, kContendo,
                                  false, &TF::b_representanteClick, &TF::DBEdit1Exit, &TF::DBEdit1KeyDown};
constexpr TCampoCabecalho kCliente{&TF::DBEdit4, &TF::b_Cliente, "CODIGO_ENTIDADE_CLIENTE", ListaClientes, 1, 2, kContendo, false,
                                   &TF::B_ClienteClick, &TF::DBEdit4Exit, &TF::DBEdit4KeyDown};
// The column numbers must follow the SELECT in ListaSecoes. Swapping its columns without changing
// the 2 and the 1 here would write the description into the code field.
constexpr TCampoCabecalho kSecao{&TF::DBEdit9, &TF::b_secao, "ID_SECAO_COMERCIAL", ListaSecoes, 2, 1, kFinalizado, true,
                                 &TF::b_secaoClick, &TF::DBEdit9Exit, &TF::DBEdit9KeyDown};
// Result and search both use column 1, the code, unlike the other fields, which start the search
// on a name or description.
constexpr TCampoCabecalho kCategoria{&TF::DBEdit3, &TF::B_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", ListaCategorias, 1, 1, kFinalizado,
                                     false, &TF::B_CategoriaClick, &TF::DBEdit3Exit, &TF::DBEdit3KeyDown};
constexpr TCampoCabecalho kTabela{&TF::DBEdit5, &TF::B_TabelaPreco, "NUMERO_TABELA", ListaTabelas, 2, 1, kContendo, false,
                                  &TF::B_TabelaPrecoClick, &TF::DBEdit5Exit, &TF::DBEdit5KeyDown};
constexpr TCampoCabecalho kCondicao{&TF::DBEdit6, &TF::B_CondicaoPagamento, "CODIGO_CONDICAO_PAGAMENTO", ListaCondicoes, 2, 1,
                                    kContendo, false, &TF::B_CondicaoPagamentoClick, &TF::DBEdit6Exit, &TF::DBEdit6KeyDown};
constexpr TCampoCabecalho kEspecie{&TF::DBEdit11, &TF::B_EspeciePagamento, "ID_ESPECIE_COBRANCA", ListaEspecies, 2, 1, kContendo,
                                   false, &TF::B_EspeciePagamentoClick, &TF::DBEdit11Exit, &TF::DBEdit11KeyDown};

// LigaCampos binds handlers from this array alone. A field described above but missing here would
// have no pick button, no F3 and no exit rule.
constexpr const TCampoCabecalho* kCampos[] = {&kEmpresa, &kRegiao,    &kEquipe, &kAgente,   &kCliente,
                                              &kSecao,   &kCategoria, &kTabela, &kCondicao, &kEspecie};

// The editor focused, the list opened, and a chosen value written into the order row, whose exit
// rule then runs; a list closed without choosing changes nothing. F3 opens some lists with their
// button disabled: a choice is still never written into an editor the screen made read-only (the
// agent locked to the user who is one, an order shown for viewing).
void AbrePesquisa(TF& d, const TCampoCabecalho& c) {
    // The same entry drives the editor, the list, the target column and the exit rule, so these
    // four always belong to one field.
    TDBEdit* editor = d.*c.editor;
    if (editor->CanFocus()) editor->SetFocus();
    // The list is built anew on each opening, so its parameters follow the agent, client, region
    // and company that the order row holds at that moment.
    const TLista l = c.lista(d);
    const Variant escolha = PesquisaGlobal2().Open(l.sql, c.resultado, c.pesquisa, c.operador, pgWordSearch, l.parametros);
    // This test comes after the list has closed, so a user may still look through the list of a
    // read-only field. The row is not even put into edit mode then.
    if (escolha.IsNull() || editor->ReadOnly()) return;
    TDataSet& p = *d.MainTable;
    // A field can be set only in a row open for editing. A row already being edited or inserted is
    // left in that state.
    if (!EmEdicao(p)) p.Edit();
    // The value must be in the row before the exit rule runs, because the rule reads the code back
    // from the row and not from the editor. If the rule refuses, its abort passes through here and
    // the chosen code stays in the row.
    p.FieldByName(c.coluna)->SetAsVariant(escolha);
    (d.*c.saida)(editor);
}

void TeclaCampo(TF& d, const TCampoCabecalho& c, unsigned short key) {
    // The key comes by value, so the caller still sees the original one and can test it for
    // further keys afterwards, as DBEdit4KeyDown does with Escape.
    if (key == VK_F3 && (!c.f3SoHabilitado || (d.*c.botao)->Enabled())) AbrePesquisa(d, c);
}

void Foca(TControl* editor) {
    // A control that cannot take the focus at the moment, such as a hidden or disabled one, is
    // passed over quietly, so callers need not test for it.
    if (editor->CanFocus()) editor->SetFocus();
}

}  // namespace

// Reaches through the pointers of the editors, buttons, check box and client query, so all of them
// must exist before this runs. It must also run before Q_Cliente is first opened, or the section
// row will not follow that client.
void TF_DevolucaoDigitacaoPedido::LigaCampos() {
    for (const TCampoCabecalho* c : kCampos) {
        // Each handler is copied into a local so that the lambdas hold the member pointers by
        // value and do not depend on the loop variable. They also hold the form's address, so the
        // form must outlive any event of these controls.
        auto clique = c->clique;
        auto saida = c->saida;
        auto tecla = c->tecla;
        (this->*c->botao)->OnClick = [this, clique](TObject* s) { (this->*clique)(s); };
        TDBEdit* editor = this->*c->editor;
        editor->OnExit = [this, saida](TObject* s) { (this->*saida)(s); };
        editor->OnKeyDown = [this, tecla](TObject* s, unsigned short& k, TShiftState sh) { (this->*tecla)(s, k, sh); };
    }
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    // This ties the section row and the price table editor to the client query: each time it
    // opens, Q_ClienteAfterOpen sets them anew, also in the middle of DBEdit4Exit.
    Q_Cliente->AfterOpen = [this](TDataSet* d) { Q_ClienteAfterOpen(d); };
}

// The gate used by most exit rules: merely tabbing through a saved order runs no checks and shows
// no refusals.
bool TF_DevolucaoDigitacaoPedido::PedidoAlterado() const { return RegistroAlterado(MainTable); }

// ---- pick buttons and keys

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click(TObject*) { AbrePesquisa(*this, kEmpresa); }
void TF_DevolucaoDigitacaoPedido::SpeedButton2Click(TObject*) { AbrePesquisa(*this, kRegiao); }
void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick(TObject*) { AbrePesquisa(*this, kEquipe); }
void TF_DevolucaoDigitacaoPedido::b_representanteClick(TObject*) { AbrePesquisa(*this, kAgente); }
void TF_DevolucaoDigitacaoPedido::B_ClienteClick(TObject*) { AbrePesquisa(*this, kCliente); }
void TF_DevolucaoDigitacaoPedido::b_secaoClick(TObject*) { AbrePesquisa(*this, kSecao); }
void TF_DevolucaoDigitacaoPedido::B_CategoriaClick(TObject*) { AbrePesquisa(*this, kCategoria); }
void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick(TObject*) { AbrePesquisa(*this, kTabela); }
void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick(TObject*) { AbrePesquisa(*this, kCondicao); }
void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick(TObject*) { AbrePesquisa(*this, kEspecie); }

void TF_DevolucaoDigitacaoPedido::DBEdit2KeyDown(TObject*, unsigned short& key, TShiftState) { TeclaCampo(*this, kEmpresa, key); }
void TF_DevolucaoDigitacaoPedido::DBEdit7KeyDown(TObject*, unsigned short& key, TShiftState) { TeclaCampo(*this, kRegiao, key); }
void TF_DevolucaoDigitacaoPedido::dbEquipeVendaKeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaCampo(*this, kEquipe, key);
}
void TF_DevolucaoDigitacaoPedido::DBEdit1KeyDown(TObject*, unsigned short& key, TShiftState) { TeclaCampo(*this, kAgente, key); }
void TF_DevolucaoDigitacaoPedido::DBEdit4KeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaCampo(*this, kCliente, key);
    // Escape goes one step back, from the client to the agent. If the agent's editor cannot take
    // the focus, nothing happens.
    if (key == VK_ESCAPE) Foca(DBEdit1);
}
void TF_DevolucaoDigitacaoPedido::DBEdit9KeyDown(TObject*, unsigned short& key, TShiftState) { TeclaCampo(*this, kSecao, key); }
void TF_DevolucaoDigitacaoPedido::DBEdit3KeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaCampo(*this, kCategoria, key);
}
void TF_DevolucaoDigitacaoPedido::DBEdit5KeyDown(TObject*, unsigned short& key, TShiftState) { TeclaCampo(*this, kTabela, key); }
void TF_DevolucaoDigitacaoPedido::DBEdit6KeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaCampo(*this, kCondicao, key);
}
void TF_DevolucaoDigitacaoPedido::DBEdit11KeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaCampo(*this, kEspecie, key);
    // Enter in the species field calls the add button's handler directly, without moving the focus
    // to the button first.
    if (key == VK_RETURN) b_adicionaClick(b_adiciona);
}

// ---- exit rules

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(TObject*) {
    // No check and no refusal here, and no test for changes either: the company's name is looked
    // up again from the code on every exit.
    TDataSet& p = Pedido();
    Escreve(p, "RAZAO_SOCIAL",
            RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Campo(*this, "CODIGO_EMPRESA")));
}

// A user who sees every order names any region; another one only a region of his own, else the
// focus goes back to the region editor.
void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(TObject*) {
    TDataSet& p = Pedido();
    const Variant regiao = Campo(*this, "SEQUENCIAL_REGIAO_VENDA");
    // For this user the name is looked up without the link to the user, so the focus never returns
    // to the editor and an unknown region gives no message.
    if (VisualizaPedidos()) {
        Escreve(p, "REGIAO_VENDA", RetornaValorCampo("VORNA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "", regiao));
        return;
    }
    Variant nome = Variant::Null();
    if (Definido(regiao)) {
        auto q = AbreSQL(kRegiaoDoUsuario, {{"SEQUENCIAL_REGIAO_VENDA", regiao}});
        // A region that is not the user's own sends the focus back but does not abort. The rule
        // runs on to its end, the typed code stays in the row and the name beside it is emptied.
        if (q->Eof()) Foca(DBEdit7);
        else nome = q->Fields()[0]->AsVariant();
    }
    Escreve(p, "REGIAO_VENDA", nome);
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(TObject*) {
    const Variant codigo = Campo(*this, "CODIGO_EQUIPE_VENDA");
    if (codigo.IsNull() || !PedidoAlterado()) return;
    // The shared fragment limits the check to the user's own teams, so another team's code acts
    // like one that does not exist.
    auto q = AbreSQL(std::string("SELECT /*PRG #5122*/ E.ID_EQUIPE_VENDA, E.DESCRICAO\r\n") + kEquipesDoUsuario +
                         "\r\n   AND E.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA",
                     {{"CODIGO_EQUIPE_VENDA", VarToStr(codigo)}});
    TDataSet& p = Pedido();
    // An unknown team gives no message: the code stays in the row while its name and its id are
    // both set to null, so no id of an earlier team is left behind.
    Escreve(p, "DESCRICAO_EQUIPE_VENDA", q->Eof() ? Variant::Null() : q->FieldByName("DESCRICAO")->AsVariant());
    Escreve(p, "ID_EQUIPE_VENDA", q->Eof() ? Variant::Null() : q->FieldByName("ID_EQUIPE_VENDA")->AsVariant());
}

// Filter "E" accepts only an agent of the user's teams (of the order's team when one is set),
// "R" any entity; every filter then takes the agent's order form and shows the discounts again.
void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(TObject*) {
    const Variant entidade = Campo(*this, "CODIGO_ENTIDADE_REPRESENTANTE");
    // While sair is set the rule does nothing, here as in DBEdit4Exit, so neither a message nor a
    // change of focus can come from these two fields.
    if (!Definido(entidade) || !PedidoAlterado() || sair) return;
    TDataSet& p = Pedido();
    if (vFiltro_digitacao_pedido == "E") {
        // The team's code is bound, never written into the statement.
        auto q = AbreSQL(
            SqlAgentesDaEquipe("R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA", "\r\n   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
            {{"CODIGO_EQUIPE_VENDA", Codigo(*this, "CODIGO_EQUIPE_VENDA")}, {"CODIGO_ENTIDADE", entidade}});
        // No row means either that the entity is no agent or that the agent is in none of the
        // allowed teams. The message covers both cases.
        if (q->Eof()) {
            MessageDlg("Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada !", mtWarning,
                       {mbOK});
            // With vRepresentanteDigitando set the focus stays where it is, while the message and
            // the abort come all the same.
            if (!vRepresentanteDigitando) {
                try {
                    // An error raised here would take the place of the silent abort below and show
                    // up as a second message, which is why it is swallowed.
                    Foca(DBEdit1);
                } catch (const Exception&) {
                    // a failure to focus is ignored
                }
            }
            // Nothing has been written by this rule yet, so the row keeps the agent code, name and
            // order form it had, next to the newly typed entity code.
            Abort();
        }
        Escreve(p, "CODIGO_REPRESENTANTE", q->FieldByName("CODIGO_REPRESENTANTE")->AsVariant());
        Escreve(p, "NOME_FANTASIA_REPRESENTANTE", q->FieldByName("NOME_FANTASIA")->AsVariant());
    } else if (vFiltro_digitacao_pedido == "R") {
        Reabre(*Q_Entidade, "CODIGO_ENTIDADE", entidade);
        // An entity code that is not found gives a null id, and both lookups below are then made
        // with null. No message is shown for it in this branch.
        const Variant id = Q_Entidade->IsEmpty() ? Variant::Null() : Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant();
        Escreve(p, "CODIGO_REPRESENTANTE",
                RetornaValorCampo("VORNA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id));
        Escreve(p, "NOME_FANTASIA_REPRESENTANTE", RetornaValorCampo("VORNA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
    }
    // Reads the agent's code back from the row, so it must follow both branches above. With a
    // filter other than "E" or "R" the code already in the row is used.
    Escreve(p, "FORMA_PEDIDO", RetornaValorCampo("VORNA_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", "",
                                                 Campo(*this, "CODIGO_REPRESENTANTE")));
    Visualiza_Descontos();
}

// The client checked, then its code, discounts and credit; its own price table, its only allowed
// payment condition and its standard species fill the fields still empty.
void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(TObject*) {
    const Variant entidade = Campo(*this, "CODIGO_ENTIDADE_CLIENTE");
    if (entidade.IsNull() || !PedidoAlterado() || sair) return;
    TDataSet& p = Pedido();
    // Opening the query also fires Q_ClienteAfterOpen, which shows or hides the section row and
    // sets the price table editor. The steps further down rely on that having happened.
    Reabre(*Q_Cliente, "CODIGO_ENTIDADE", entidade);
    // The typed entity codes stand for the client's and the agent's codes.
    VerificaClientePedido(entidade, Campo(*this, "CODIGO_ENTIDADE_REPRESENTANTE"), Campo(*this, "SEQUENCIAL_PEDIDO"), true);

    const Variant id = Q_Cliente->IsEmpty() ? Variant::Null() : Q_Cliente->FieldByName("ID_ENTIDADE")->AsVariant();
    // Written before the value is read back into cliente two lines below. The statements for the
    // price table, the conditions and the species are all bound to that code, not to the typed
    // entity code.
    Escreve(p, "CODIGO_CLIENTE", RetornaValorCampo("VORNA_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", "", id));
    Escreve(p, "NOME_FANTASIA_CLIENTE", RetornaValorCampo("VORNA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
    const Variant cliente = Campo(*this, "CODIGO_CLIENTE");

    Visualiza_Descontos();
    AbreCredito();

    // A client that was not found counts as one without sections.
    const double secoes = Q_Cliente->IsEmpty() ? 0 : Numero(Q_Cliente->FieldByName("TEM_SECAO")->AsVariant());
    // A client with sections gets his table from the section instead, in DBEdit9Exit. A table
    // already in the row is never replaced here.
    if (secoes == 0 && Campo(*this, "NUMERO_TABELA").IsNull()) {
        const Variant tabela = PrimeiroValor(kTabelaDoCliente, {{"CODIGO_CLIENTE", cliente}});
        if (!tabela.IsNull()) {
            Escreve(p, "NUMERO_TABELA", tabela);
            Escreve(p, "DESCRICAO_TABELA_PRECO",
                    PrimeiroValor(kDescricaoTabela, {{"NUMERO_TABELA", tabela}, {"CODIGO_EMPRESA", Campo(*this, "CODIGO_EMPRESA")}}));
        }
        // The client's own table locks the editor and its button, and a client without one leaves
        // them open for a choice. This comes after Q_ClienteAfterOpen and so has the last word on
        // a new order.
        Habilita(DBEdit5, B_TabelaPreco, tabela.IsNull());
    }

    if (Campo(*this, "CODIGO_CONDICAO_PAGAMENTO").IsNull()) {
        auto q = AbreSQL(SqlCondicoesDoCliente(""), {{"CODIGO_CLIENTE", cliente}});
        // Only a single allowed condition is filled in. With none or with three, say, the field
        // stays empty and the user has to choose. Position 1 is the code and position 0 the
        // description, as SqlCondicoesDoCliente selects them.
        if (q->RecordCount() == 1) {
            Escreve(p, "CODIGO_CONDICAO_PAGAMENTO", q->Fields()[1]->AsVariant());
            Escreve(p, "DESCRICAO_CONDICAO_PAGAMENTO", q->Fields()[0]->AsVariant());
        }
    }

    if (Campo(*this, "ID_ESPECIE_COBRANCA").IsNull()) {
        // Sets the flag that ListaEspecies and DBEdit11Exit read later. A client with two species
        // of his own gives 1 and is offered just those, one with none gives 0 and is offered the
        // agent's.
        especie_pagamento_cliente = Numero(PrimeiroValor(kEspeciesProprias, {{"CODIGO_CLIENTE", cliente}})) > 0 ? 1 : 0;
        if (especie_pagamento_cliente == 1) {
            auto q = AbreSQL(kEspeciePadrao, {{"CODIGO_CLIENTE", cliente}});
            // A client with no standard species, or with more than one marked as such, gets none
            // filled in, and the choice is left to the user.
            if (q->RecordCount() == 1) {
                Escreve(p, "ID_ESPECIE_COBRANCA", q->FieldByName("ID_ESPECIE_COBRANCA")->AsVariant());
                Escreve(p, "DESCRICAO_ESPECIE_COBRANCA", q->FieldByName("DESCRICAO")->AsVariant());
            }
        }
    }

    // The visibility read here is the one Q_ClienteAfterOpen has just set for this client: with
    // sections the entry goes on to the section, otherwise straight to the category.
    if (Panel_Secao->Visible() && DBEdit9->Enabled()) Foca(DBEdit9);
    else if (DBEdit3->Enabled()) Foca(DBEdit3);
}

// While the order row is edited: the section row shows for a client with sections; a new order's
// price table is open only to a client without them.
void TF_DevolucaoDigitacaoPedido::Q_ClienteAfterOpen(TDataSet* d) {
    // The query can open while no order table is attached or while the order is only viewed, and
    // the screen must then stay as it is. The null test has to come first, because Pedido() hands
    // out the order by reference.
    if (!MainTable || !EmEdicao(Pedido())) return;
    const double secoes = d->IsEmpty() ? 0 : Numero(d->FieldByName("TEM_SECAO")->AsVariant());
    Panel_Secao->SetVisible(secoes > 0);
    // On an order already saved this event leaves the price table editor alone, and only a row
    // being inserted has it opened or closed. DBEdit4Exit may close it again for a client with a
    // table of his own.
    if (Pedido().State() == dsInsert) Habilita(DBEdit5, B_TabelaPreco, secoes <= 0);
}

// A section of the client whose link names a price table brings that table.
void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(TObject*) {
    const Variant secao = Campo(*this, "ID_SECAO_COMERCIAL");
    if (secao.IsNull() || !PedidoAlterado()) return;
    auto q = AbreSQL(kSecaoDoCliente, {{"ID_SECAO_COMERCIAL", secao}, {"CODIGO_CLIENTE", Campo(*this, "CODIGO_CLIENTE")}});
    // No refusal here: without a row nothing is written, so the name and the price table already
    // in the order remain.
    if (q->Eof()) return;
    TDataSet& p = Pedido();
    Escreve(p, "DESCRICAO_SECAO_COMERCIAL", q->FieldByName("DESCRICAO")->AsVariant());
    // Replaces a price table that is already filled in, unlike the client's own table, which goes
    // only into an empty field.
    Escreve(p, "NUMERO_TABELA", q->FieldByName("NUMERO_TABELA")->AsVariant());
    Escreve(p, "DESCRICAO_TABELA_PRECO", q->FieldByName("DESCRICAO_TABELA")->AsVariant());
}

// The category must be one of the filter's, whatever the company allows.
void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(TObject*) {
    const Variant categoria = Campo(*this, "SEQUENCIAL_CATEGORIA_PEDIDO");
    if (!Definido(categoria) || !PedidoAlterado()) return;
    TValoresParametros parametros = ParametrosCategoria(*this);
    // Must carry the same name as the bind in the condition below. When two sets are joined that
    // name occurs in both halves, and one parameter serves both.
    parametros.emplace_back("SEQUENCIAL_CATEGORIA_PEDIDO", categoria);
    auto q = AbreSQL(SqlCategoriasDoFiltro(vFiltroCategoriaVenda, false,
                                           "\r\n   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
                     parametros);
    if (q->Eof()) {
        MessageDlg("Essa Categoria não pertence a este Cliente ou Representante!", mtWarning, {mbOK});
        // The focus has to move before Abort, which leaves the method by an exception.
        Foca(DBEdit3);
        Abort();
    }
    // Position 1 is the description. One row is enough even when both agent and client have the
    // category, since the check selects no type.
    Escreve(Pedido(), "DESCRICAO_CATEGORIA", q->Fields()[1]->AsVariant());
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(TObject*) {
    const Variant numero = Campo(*this, "NUMERO_TABELA");
    if (!Definido(numero) || !PedidoAlterado()) return;
    TValoresParametros parametros = ParametrosTabela(*this);
    parametros.emplace_back("NUMERO_TABELA", numero);
    // The list and this check share the agent and company rule of SqlTabelasDoAgente, so a change
    // there reaches both. COUNT always gives one row, and zero in it means the table is not the
    // agent's.
    if (Numero(PrimeiroValor(SqlTabelasDoAgente("COUNT(*)", "\r\n   AND T.NUMERO_TABELA = :NUMERO_TABELA"), parametros)) == 0)
        Recusa("Essa Tabela de Preço não pertence a este Representante!", mtError);
    Escreve(Pedido(), "DESCRICAO_TABELA_PRECO",
            PrimeiroValor(kDescricaoTabela, {{"NUMERO_TABELA", numero}, {"CODIGO_EMPRESA", Campo(*this, "CODIGO_EMPRESA")}}));
}

// Checked even on an unchanged order: the condition must be allowed for the client's situation.
void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(TObject*) {
    const Variant codigo = Campo(*this, "CODIGO_CONDICAO_PAGAMENTO");
    if (!Definido(codigo)) return;
    auto q = AbreSQL(SqlCondicoesDoCliente("\r\n   AND P.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO"),
                     {{"CODIGO_CLIENTE", Campo(*this, "CODIGO_ENTIDADE_CLIENTE")}, {"CODIGO_CONDICAO_PAGAMENTO", VarToStr(codigo)}});
    // The rule relies on Recusa not returning: the line after it reads the first row of the query,
    // and after a refusal there is none.
    if (q->Eof()) Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", mtError);
    Escreve(Pedido(), "DESCRICAO_CONDICAO_PAGAMENTO", q->Fields()[0]->AsVariant());
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(TObject*) {
    const Variant especie = Campo(*this, "ID_ESPECIE_COBRANCA");
    if (!Definido(especie) || !PedidoAlterado()) return;
    const bool doCliente = especie_pagamento_cliente != 0;
    // Picks the link table by the same flag as ListaEspecies, so the check looks in the table that
    // the list was drawn from. The name in de.coluna is also the bind name that SqlEspecieDe
    // expects.
    const TEspecies& de = doCliente ? kEspeciesDoCliente : kEspeciesDoAgente;
    const Variant codigo = Campo(*this, doCliente ? "CODIGO_ENTIDADE_CLIENTE" : "CODIGO_ENTIDADE_REPRESENTANTE");
    if (Numero(PrimeiroValor(SqlEspecieDe(de), {{"ID_ESPECIE_COBRANCA", especie}, {de.coluna, codigo}})) == 0)
        Recusa(doCliente ? "Essa Espécie de Pagamento não é autorizada para este Cliente!"
                         : "Essa Espécie de Pagamento não é desse Representante!",
               mtError);
    Escreve(Pedido(), "DESCRICAO_ESPECIE_COBRANCA",
            RetornaValorCampo("VORNA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", especie));
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click(TObject*) {
    // A click may arrive before the order table is attached, and Pedido() must not be called then.
    if (!MainTable) return;
    MostraDataEntrega();
    if (CheckBox1->Checked()) return;
    // Clearing the box takes the user back to the entry: to the agent on a new order, to the
    // category on one that already exists. Ticking it leaves the focus alone.
    Foca(Pedido().State() == dsInsert ? DBEdit1 : DBEdit3);
}

}  // namespace vorna
