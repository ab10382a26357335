// The host database's routines that the return order calls: for its credit panel the amount of a
// client's orders still pending and the open value of a pre-dated cheque, for its item prices the
// price-table package. Their inner working is the host's; here each gives what a test (or the
// demo) set for it, zeros when nothing was set, and the price routines record every call.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorna {

class TDbConnection;
class TRoutineRegistry;

namespace host {

// VORNA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(client, company, order) and
// VORNA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(cheque, date), with the session table of their amounts.
void RegisterPedidoRoutines(TDbConnection& c);

// The amount PEDIDOS_PENDENTES gives for the client, whatever the company and order.
void SetPedidosPendentes(TDbConnection& c, double cliente, double valor);
// The amount VALOR_ABERTO gives for the cheque, whatever the date.
void SetValorAbertoCheque(TDbConnection& c, double cheque, double valor);

// The row PPL_TABELA_PRECO gives for a price table and a product; unset, a row of zeros whose base
// product and base table number are null.
struct TPrecoTabela {
    double precoMinimo = 0;
    double tabelaPrecoBase = 0;   // not 0: the table derives from a base table
    std::optional<double> produtoBase;   // null: the product is missing in the base table
    std::optional<double> numeroTabelaBase;
    double precoBase = 0, precoLiberado = 0, precoPromocao = 0;
    double pesoMinimoNegociado = 0;
    double precoTabela = 0;
};

// What VORNA_VEN.PKG_TABELA_PRECO keeps for a connection, in memory (it outlives a rollback).
struct TTabelaPrecoState {
    using Chave = std::pair<double, double>;   // SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO
    std::map<Chave, TPrecoTabela> precos;        // PPL_TABELA_PRECO
    std::map<Chave, double> valoresTabela;       // VALOR_UNITARIO_TABELA
    // Every call, its arguments in order as the database's texts joined by "|" (null empty).
    std::vector<std::string> chamadasPpl, chamadasValorTabela;
};

// VORNA_VEN.PKG_TABELA_PRECO: the table function PPL_TABELA_PRECO(SEQ_TABELA_PRECO, SEQ_PRODUTO,
// CODIGO_EMPRESA, CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO, DATA, SEQUENCIAL_LINHA,
// SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, SEQ_ESPECIE_COBRANCA, ID_SECAO_COMERCIAL, PESO),
// one row of PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE,
// PRECO_BASE, PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO and PRECO_TABELA; and the
// function VALOR_UNITARIO_TABELA(SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA,
// SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA), 0 unless set.
std::shared_ptr<TTabelaPrecoState> RegisterTabelaPrecoRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
