#include "host/HostRoutines.h"

#include <algorithm>
#include <string>

#include "host/BoletoRoutines.h"
#include "host/DevolucaoRoutines.h"
#include "host/ExpedicaoRoutines.h"
#include "host/FrameRoutines.h"
#include "host/LiquidacaoRoutines.h"
#include "host/PedidoRoutines.h"
#include "host/TituloPagarRoutines.h"
#include "host/TituloReceberRoutines.h"

#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

void EnsureState(TDbConnection& c) {
    c.Execute("CREATE TEMP TABLE IF NOT EXISTS VORNA$PACKAGE_STATE (NAME VARCHAR2(60) PRIMARY KEY, VALUE NUMBER)");
    c.Execute("CREATE TEMP TABLE IF NOT EXISTS VORNA$INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA NUMBER, DATA DATE, "
              "CHAVE VARCHAR2(100), ESPECIE VARCHAR2(60), DOCUMENTO VARCHAR2(60), DESCRICAO_ERRO VARCHAR2(4000))");
}

DbValue GetState(TDbConnection& c, const char* name) {
    auto st = c.Prepare("SELECT VALUE FROM VORNA$PACKAGE_STATE WHERE NAME = :NAME");
    st->Bind(1, DbValue::FromText(name));
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

void SetState(TDbConnection& c, const char* name, const DbValue& v) {
    auto st = c.Prepare("INSERT OR REPLACE INTO VORNA$PACKAGE_STATE (NAME, VALUE) VALUES (:NAME, :VALUE)");
    st->Bind(1, DbValue::FromText(name));
    st->Bind(2, v);
    st->Step();
}

// An application error's own text, without its "ORA-2xxxx: " code; other texts as they are.
DbValue MensagemErro(TRoutineCall& call) {
    std::string raw = call.Arg(0).AsText();
    size_t p = raw.find("ORA-2");
    if (p != std::string::npos && p + 10 <= raw.size() && raw[p + 9] == ':') {
        std::string rest = raw.substr(p + 10);
        size_t next = rest.find("\nORA-");
        return DbValue::FromText(Trim(rest.substr(0, next)));
    }
    return DbValue::FromText(raw);
}

// The CONTA of the ledger account that a commitment posts to for a company and a cost object;
// null when none is linked.
DbValue ProcuraContaEmpenho(TRoutineCall& k) {
    auto st = k.connection.Prepare(
        "SELECT C.CONTA FROM VORNA_GER.EMPENHO_CONTA EC"
        "  JOIN VORNA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL"
        " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO");
    for (int i = 0; i < 3; ++i) st->Bind(i + 1, k.Arg(static_cast<size_t>(i)));
    DbValue conta;
    if (st->Step()) st->ReadColumn(0, conta);
    return conta;
}

// The name of a payable title's party: the client's when the title pays a client back, else the
// supplier's; null for an unknown title.
DbValue DescricaoTitulo(TRoutineCall& k) {
    auto st = k.connection.Prepare(
        "SELECT CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END"
        "  FROM VORNA_FIN.TITULO_PAGAR T"
        "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO");
    st->Bind(1, k.Arg(0));
    DbValue nome;
    if (st->Step()) st->ReadColumn(0, nome);
    return nome;
}

// The first column of the statement's rows for the routine's one argument, nulls left out,
// joined by ", "; null when there is none.
DbValue ListaDeValores(TRoutineCall& k, const char* sql) {
    auto st = k.connection.Prepare(sql);
    st->Bind(1, k.Arg(0));
    std::string lista;
    while (st->Step()) {
        DbValue valor;
        st->ReadColumn(0, valor);
        if (valor.IsNull()) continue;
        lista += (lista.empty() ? "" : ", ") + valor.AsText();
    }
    return lista.empty() ? DbValue{} : DbValue::FromText(lista);
}

// The numbers of the payable titles a cheque's bank movement pays, in key order.
DbValue TitulosPagosCheque(TRoutineCall& k) {
    return ListaDeValores(k,
                          "SELECT T.NUMERO_TITULO FROM VORNA_FIN.PAGAMENTO_TITULO P"
                          "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
                          " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"
                          " ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
}

// The numbers of a sales order's invoices, in key order.
DbValue NotasPedido(TRoutineCall& k) {
    return ListaDeValores(k, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
                             " ORDER BY SEQUENCIAL_NOTA_SAIDA");
}

// 'B' for a supplier whose BLOQUEADO is 1, else 'A'; null for an unknown supplier.
DbValue SituacaoFornecedor(TRoutineCall& k) {
    auto st = k.connection.Prepare("SELECT CASE WHEN NVL(BLOQUEADO, 0) = 1 THEN 'B' ELSE 'A' END"
                                   "  FROM VORNA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR");
    st->Bind(1, k.Arg(0));
    DbValue situacao;
    if (st->Step()) st->ReadColumn(0, situacao);
    return situacao;
}

// A document number in its mask, each '9' one digit of the number: the number's digits, zeros
// in front up to the mask's count; null for no number. A number of more digits than the mask
// holds is given back as it came.
TRoutineBody FormataDocumento(std::string mascara) {
    return [mascara](TRoutineCall& k) {
        if (k.Arg(0).IsNull()) return DbValue{};
        const std::string texto = k.Arg(0).AsText();
        std::string digitos;
        for (char c : texto)
            if (c >= '0' && c <= '9') digitos += c;
        const size_t casas = static_cast<size_t>(std::count(mascara.begin(), mascara.end(), '9'));
        if (digitos.size() > casas) return DbValue::FromText(texto);
        digitos.insert(0, casas - digitos.size(), '0');
        std::string saida;
        size_t i = 0;
        for (char c : mascara) saida += c == '9' ? digitos[i++] : c;
        return DbValue::FromText(saida);
    };
}

// 1 when the session user was given the occurrence type in VORNA_FIN.OCORRENCIA_PAGAR_USUARIO,
// else 0: a type nobody was given is closed to all.
DbValue PermissaoOcorrenciaPagar(TRoutineCall& k) {
    auto st = k.connection.Prepare("SELECT COUNT(*) FROM VORNA_FIN.OCORRENCIA_PAGAR_USUARIO"
                                   " WHERE ID_OCORRENCIA_PAGAR = :TIPO AND USUARIO = USER");
    st->Bind(1, k.Arg(0));
    DbValue n;
    if (st->Step()) st->ReadColumn(0, n);
    return DbValue::FromInt(n.AsDouble() > 0 ? 1 : 0);
}

}  // namespace

THostPackages RegisterHostRoutines(TDbConnection& c) {
    // Package state lives in the session's temporary tables, made before any routine runs.
    EnsureState(c);
    TRoutineRegistry& r = c.Routines();
    // One session company for the library and the host: the frame's own store.
    r.AddFunction("VORNA.PKG_VORNA.GET_EMPRESA", {},
                  [](TRoutineCall& k) { return DbValue::FromFloat(HostSessionCompany(k.connection)); });
    r.AddProcedure("VORNA.PKG_VORNA.SET_EMPRESA", {"P_EMPRESA"}, [](TRoutineCall& k) {
        SetHostSessionCompany(k.connection, k.Arg(0).AsDouble());
        return DbValue{};
    });
    r.AddFunction("VORNA.PKG_VORNA.GET_NO_INSERT", {}, [](TRoutineCall& k) { return GetState(k.connection, "NO_INSERT"); });
    r.AddFunction("VORNA.PKG_VORNA.GET_NO_UPDATE", {}, [](TRoutineCall& k) { return GetState(k.connection, "NO_UPDATE"); });
    r.AddFunction("VORNA.PKG_VORNA.GET_NO_DELETE", {}, [](TRoutineCall& k) { return GetState(k.connection, "NO_DELETE"); });
    // The embedded driver already speaks the session's Brazilian formats.
    r.AddProcedure("VORNA.SET_NLS_PARAMETERS", {}, [](TRoutineCall& k) {
        SetState(k.connection, "NLS_PARAMETERS", DbValue::FromInt(1));
        return DbValue{};
    });
    r.AddFunction("VORNA.PKG_ERRO.MENSAGEM_ERRO", {"P_MENSAGEM"}, MensagemErro);
    r.AddProcedure("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, [](TRoutineCall& k) {
        k.connection.Execute(
            "INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
            "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO FROM VORNA$INCONSISTENCIA_PENDENTE");
        return DbValue{};
    });
    r.AddProcedure("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {}, [](TRoutineCall& k) {
        k.connection.Execute("DELETE FROM VORNA$INCONSISTENCIA_PENDENTE");
        return DbValue{};
    });
    RegisterBoletoRoutines(r);
    RegisterTituloReceberRoutines(r);
    RegisterLiquidacaoRoutines(r);
    RegisterTituloPagarRoutines(r);
    r.AddFunction("VORNA_FIN.PROCURA_CONTA_EMPENHO", {"P_CODIGO_EMPENHO", "P_CODIGO_EMPRESA", "P_CODIGO_OBJETO_CUSTO"},
                  ProcuraContaEmpenho);
    r.AddFunction("VORNA_FIN.DESCRICAO_TITULO", {"P_SEQUENCIAL_TITULO_PAGAR"}, DescricaoTitulo);
    // The cheque receipts' "Referente a:" text.
    r.AddFunction("VORNA_FIN.F_TITULOS_PAGOS_CHEQUE", {"P_SEQUENCIAL_MOVIMENTO_BANCARIO"}, TitulosPagosCheque);
    // The approval detail of a return's "Nota Fiscal" text.
    r.AddFunction("VORNA_VEN.NOTAS_PEDIDO", {"P_SEQUENCIAL_PEDIDO"}, NotasPedido);
    // The payable detail's supplier state and the purchase orders an incoming invoice delivered
    // (the host keeps no purchase orders here: none).
    r.AddFunction("VORNA_MAT.SITUACAO_FORNECEDOR", {"P_CODIGO_FORNECEDOR"}, SituacaoFornecedor);
    // The payable detail's right on an occurrence type.
    r.AddFunction("VORNA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {"P_ID_OCORRENCIA_PAGAR"}, PermissaoOcorrenciaPagar);
    r.AddFunction("VORNA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {"P_SEQUENCIAL_NOTA_ENTRADA"},
                  [](TRoutineCall&) { return DbValue::FromText(""); });
    // The receipts' document numbers; the state registration is printed as it is kept.
    r.AddFunction("VORNA.FORMATA_CNPJ", {"P_CNPJ"}, FormataDocumento("99.999.999/9999-99"));
    r.AddFunction("VORNA.FORMATA_CPF", {"P_CPF"}, FormataDocumento("999.999.999-99"));
    r.AddFunction("VORNA.FORMATA_RG_INSCRICAO", {"P_NUMERO", "P_TIPO_PESSOA", "P_UF"},
                  [](TRoutineCall& k) { return k.Arg(0); });
    RegisterPedidoRoutines(c);
    THostPackages packages;
    packages.expedicao = RegisterExpedicaoRoutines(r);
    packages.tabelaPreco = RegisterTabelaPrecoRoutines(r);
    packages.devolucao = RegisterDevolucaoRoutines(r);
    return packages;
}

void SetUserRights(TDbConnection& c, bool noInsert, bool noUpdate, bool noDelete) {
    SetState(c, "NO_INSERT", DbValue::FromInt(noInsert));
    SetState(c, "NO_UPDATE", DbValue::FromInt(noUpdate));
    SetState(c, "NO_DELETE", DbValue::FromInt(noDelete));
}

void AddInconsistencia(TDbConnection& c, const Inconsistencia& i) {
    auto st = c.Prepare("INSERT INTO VORNA$INCONSISTENCIA_PENDENTE VALUES (:E, :D, :C, :ES, :DOC, :DE)");
    st->Bind(1, DbValue::FromInt(i.codigoEmpresa));
    st->Bind(2, DbValue::FromDate(i.data));
    st->Bind(3, DbValue::FromText(i.chave));
    st->Bind(4, DbValue::FromText(i.especie));
    st->Bind(5, DbValue::FromText(i.documento));
    st->Bind(6, DbValue::FromText(i.descricaoErro));
    st->Step();
}

}  // namespace vorna::host
