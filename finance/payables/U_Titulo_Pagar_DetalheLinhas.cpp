// The detail's share of the title's cost rows and payment modality rows: their cached queries and
// update statements, the defaults of a new row, the bar-code fields a modality row takes from the
// editor before it posts, and the totals the pages show.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

constexpr const char* kEtiqueta = "/*PRG #4044*/";

// The columns of a modality row in the order the insert writes them. `reserva` is the value the
// modality rows query shows when the row has none: the supplier's own, else the first active
// account of the supplier's entity.
struct TColunaModalidade {
    const char* nome;
    const char* reserva;
};

#define VORNA_CONTA_ENTIDADE(c)                                                                          \
    "(SELECT CE." c " FROM VORNA_FIN.CONTA_CORRENTE_ENTIDADE CE WHERE CE.ID_ENTIDADE = F.ID_ENTIDADE " \
    "AND CE.ATIVA = 1 AND ROWNUM = 1)"

constexpr TColunaModalidade kColunas[] = {
    {"ID_TITULO_PAGAR_MODALIDADE", ""},
    {"SEQUENCIAL_TITULO_PAGAR", ""},
    {"VALOR", ""},
    {"MODALIDADE_PAGAMENTO", ""},
    {"RAZAO_SOCIAL_FAVORECIDO", ""},
    {"TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA"},
    {"CNPJ_CPF_FAVORECIDO", ""},
    {"CODIGO_BANCO_FORNECEDOR", "NVL(F.CODIGO_BANCO, " VORNA_CONTA_ENTIDADE("CODIGO_BANCO") ")"},
    {"CODIGO_AGENCIA_FORNECEDOR", "NVL(F.CODIGO_AGENCIA, " VORNA_CONTA_ENTIDADE("AGENCIA") ")"},
    {"DIGITO_AGENCIA_FORNECEDOR", "NVL(F.DIGITO_AGENCIA, " VORNA_CONTA_ENTIDADE("DIGITO_AGENCIA") ")"},
    {"CONTA_CORRENTE_FORNECEDOR", "NVL(F.CONTA_CORRENTE_FORNECEDOR, " VORNA_CONTA_ENTIDADE("CONTA") ")"},
    {"DIGITO_CONTA_FORNECEDOR", "NVL(F.DIGITO_CONTA_CORRENTE, " VORNA_CONTA_ENTIDADE("DIGITO_CONTA") ")"},
    {"TIPO_DOCUMENTO", ""},
    {"CAMPO_LIVRE", ""},
    {"FINALIDADE_DOC", ""},
    {"TIPO_CONTA", ""},
    {"INSTRUCAO", ""},
    {"CARTEIRA", ""},
    {"VALOR_DOCUMENTO", ""},
    {"FATOR_VENCIMENTO", ""},
    {"CODIGO_BANCO", ""},
    {"CODIGO_EMPRESA_LOCAL", ""},
    {"DIGITO_CODIGO_BARRA", ""},
    {"NOSSO_NUMERO", ""},
    {"HORA_CONSULTA_SALDO", ""},
    {"CODIGO_BANCO_MODALIDADE", ""},
    {"CODIGO_COMPENSACAO", ""},
    {"ID_PARAMETRO_PAGAMENTO_INSS", ""},
    {"DESCRICAO_MODALIDADE", ""},
    {"TIPO_CONTRIBUINTE", ""},
    {"ID_CONTRIBUINTE", ""},
    {"NOME_CONTRIBUINTE", ""},
    {"CODIGO_RECEITA_TRIBUTO", ""},
    {"NUMERO_REFERENCIA_TRIBUTO", ""},
    {"CODIGO_DIVIDA_ATIVA", ""},
    {"INSCRICAO_ESTADUAL", ""},
    {"NUMERO_PARCELA_NOTIFICACAO", ""},
    {"EXERCICIO", ""},
    {"RENAVAM", ""},
    {"UNIDADE_FEDERATIVA", ""},
    {"CODIGO_MUNICIPIO", ""},
    {"PLACA", ""},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", ""},
    {"PAGAMENTO_FGTS", ""},
    {"ID_FGTS", ""},
    {"NUMERO_LACRE_CONECT_SOCIAL", ""},
    {"DIGITO_LACRE_CONECT_SOCIAL", ""},
    {"CODIGO_FILIAL", ""},
    {"LINHA_DIGITAVEL_BOLETO", ""},
    {"VALOR_HONORARIO", ""},
    {"CODIGO_INDICE", ""},
    {"CODIGO_BARRA_BOLETO", ""},
    {"VALOR_OUTRAS_ENTIDADES", ""},
    {"ID_TIPO_CODBAR", ""},
    {"NOVO_RENAVAM", ""},
    {"CODIGO_RASTREAMENTO", ""},
    {"RECONHECIMENTO_DIVIDA", ""},
    {"CODIGO_MOTIVO_ALEGACAO", ""},
    {"MOEDA", ""},
    {"DATA_VENCIMENTO_BOLETO", ""},
    {"DATA_PAGAMENTO_BOLETO", ""},
    {"RAZAO_SOCIAL_PAGADOR", ""},
    {"TIPO_PESSOA_PAGADOR", ""},
    {"CNPJ_CPF_PAGADOR", ""},
    {"RAZAO_SOCIAL_SACADOR", ""},
    {"TIPO_PESSOA_SACADOR", ""},
    {"CNPJ_CPF_SACADOR", ""},
    {"TIPO_CHAVE", "F.TIPO_CHAVE"},
    {"CHAVE_PIX", "F.CHAVE_PIX"},
    {"PIX_QRCODE", ""},
    {"INDICATIVO_FORMA_PAGAMENTO", ""},
    {"COMP_TIPO_SERVICO", ""},
    {"FINALIDADE_TED", ""},
};
#undef VORNA_CONTA_ENTIDADE

std::string SqlModalidades() {
    std::string colunas;
    for (const TColunaModalidade& c : kColunas) {
        const std::string coluna = std::string("M.") + c.nome;
        colunas += std::string(colunas.empty() ? "" : ",\r\n       ") +
                   (*c.reserva ? "NVL(" + coluna + ", " + c.reserva + ") " + c.nome : coluna);
    }
    auto soma = [](const char* retorno) {
        return std::string("NVL((SELECT SUM(M2.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M2\r\n"
                           "              JOIN VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
                           "                ON I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE\r\n"
                           "             WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\r\n"
                           "               AND I.RETORNO = '") + retorno + "'), 0)";
    };
    return std::string("SELECT ") + kEtiqueta + "\r\n       " + colunas +
           ",\r\n       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\r\n"
           "       PI.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\r\n"
           "       " + soma("O") + " VALOR_TOTAL_LIQUIDADO,\r\n"
           "       " + soma("R") + " VALOR_TOTAL_REJEITADO,\r\n"
           "       NVL((SELECT SUM(M3.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M3\r\n"
           "             WHERE M3.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) VALOR_TOTAL_LANCADO,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\r\n"
           "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\r\n"
           "  LEFT JOIN VORNA_RH.PARAMETRO_PAGAMENTO_INSS PI\r\n"
           "    ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\r\n"
           " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}

// Insert of the 73 columns, update of all but the key, delete, both by the old key.
void PreparaAtualizacaoModalidade(TUpdateSQL& upd) {
    std::string nomes, valores, atribuicoes;
    for (const TColunaModalidade& c : kColunas) {
        const std::string nome = c.nome;
        nomes += (nomes.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? ":" : ", :") + nome;
        if (nome != "ID_TITULO_PAGAR_MODALIDADE")
            atribuicoes += (atribuicoes.empty() ? "" : ",\r\n       ") + nome + " = :" + nome;
    }
    const std::string inicio = std::string(kEtiqueta) + "\r\n";
    const std::string porChave = "\r\n WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
    upd.InsertSQL.SetText(inicio + "INSERT INTO VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n  (" + nomes + ")\r\nVALUES\r\n  (" +
                          valores + ")");
    upd.ModifySQL.SetText(inicio + "UPDATE VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n   SET " + atribuicoes + porChave);
    upd.DeleteSQL.SetText(inicio + "DELETE FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE" + porChave);
}

// What the title's stored rows promise (without those a remittance rejected) and what of it was
// already settled.
constexpr const char* kSqlTotalModalidade =
    "SELECT NVL(SUM(M.VALOR), 0)\r\n"
    "     - NVL((SELECT SUM(R.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE R\r\n"
    "             WHERE R.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    "               AND EXISTS (SELECT 1 FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
    "                            WHERE I.ID_TITULO_PAGAR_MODALIDADE = R.ID_TITULO_PAGAR_MODALIDADE\r\n"
    "                              AND I.RETORNO = 'R')), 0) VALOR_TOTAL,\r\n"
    "       NVL((SELECT SUM(B.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE B\r\n"
    "             WHERE B.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    "               AND EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
    "                            WHERE P.ID_TITULO_PAGAR_MODALIDADE = B.ID_TITULO_PAGAR_MODALIDADE)), 0)\r\n"
    "       VALOR_MODALIDADE_BAIXADA\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
    " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// The columns of a cost row as the dialog edits them. ORIGEM is read only: the system's own
// writers set it.
constexpr const char* kColunasCusto[] = {
    "ID_CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "CODIGO_EMPENHO", "DESCRICAO_EMPENHO",
    "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "OBSERVACAO", "ID_HISTORICO", "CODIGO_HISTORICO",
    "DESCRICAO_HISTORICO"};

std::string SqlCustos() {
    std::string colunas;
    for (const char* c : kColunasCusto) colunas += std::string(colunas.empty() ? "" : ", ") + "C." + c;
    return std::string("SELECT ") + kEtiqueta + " " + colunas +
           ", C.ORIGEM\r\n"
           "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C\r\n"
           " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
           " ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR";
}

// Insert and update of the edited columns (an empty value stored as 0), delete by the old key.
void PreparaAtualizacaoCusto(TUpdateSQL& upd) {
    std::string nomes, valores, atribuicoes;
    for (const std::string nome : kColunasCusto) {
        const std::string valor = nome == "VALOR" ? "NVL(:VALOR, 0)" : ":" + nome;
        nomes += (nomes.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? "" : ", ") + valor;
        if (nome != "ID_CUSTO_TITULO_PAGAR") atribuicoes += (atribuicoes.empty() ? "" : ",\r\n       ") + nome + " = " + valor;
    }
    const std::string porChave = "\r\n WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR";
    upd.InsertSQL.SetText("INSERT INTO VORNA_FIN.CUSTO_TITULO_PAGAR\r\n  (" + nomes + ")\r\nVALUES\r\n  (" + valores + ")");
    upd.ModifySQL.SetText("UPDATE VORNA_FIN.CUSTO_TITULO_PAGAR\r\n   SET " + atribuicoes + porChave);
    upd.DeleteSQL.SetText("DELETE FROM VORNA_FIN.CUSTO_TITULO_PAGAR" + porChave);
}

constexpr const char* kSqlTotalCusto =
    "SELECT NVL(SUM(C.VALOR), 0) VALOR_DISTRIBUIDO,\r\n"
    "       NVL(MAX(T.VALOR), 0) - NVL(SUM(C.VALOR), 0) A_DISTRIBUIR\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
    "  LEFT JOIN VORNA_FIN.CUSTO_TITULO_PAGAR C ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :Sequencial_Titulo_Pagar";

// An active cost object linked to the ledger account.
constexpr const char* kSqlObjetoDaConta =
    "SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "  JOIN VORNA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\r\n"
    " WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\r\n"
    "   AND CO.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO AND O.ATIVO = 1";

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaLinhas() {
    Q_Titulo_Modalidade = CreateComponent<TQuery>(this, "Q_Titulo_Modalidade");
    Q_Titulo_Modalidade->SetDatabaseName("Data_Base");
    Q_Titulo_Modalidade->SQL.SetText(SqlModalidades());
    Upd_Titulo_Modalidade = CreateComponent<TUpdateSQL>(this, "Upd_Titulo_Modalidade");
    PreparaAtualizacaoModalidade(*Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade->SetCachedUpdates(true);
    Q_Titulo_Modalidade->SetUpdateObject(Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforePost(d); };
    DS_Titulo_Modalidade = CreateComponent<TDataSource>(this, "DS_Titulo_Modalidade");
    DS_Titulo_Modalidade->SetDataSet(Q_Titulo_Modalidade);
    Q_Total_Modalidade = CreateComponent<TQuery>(this, "Q_Total_Modalidade");
    Q_Total_Modalidade->SetDatabaseName("Data_Base");
    Q_Total_Modalidade->SQL.SetText(kSqlTotalModalidade);

    Q_Custo_Titulo_Pagar = CreateComponent<TQuery>(this, "Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar->SetDatabaseName("Data_Base");
    Q_Custo_Titulo_Pagar->SQL.SetText(SqlCustos());
    Upd_Custo_Titulo_Pagar = CreateComponent<TUpdateSQL>(this, "Upd_Custo_Titulo_Pagar");
    PreparaAtualizacaoCusto(*Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->SetCachedUpdates(true);
    Q_Custo_Titulo_Pagar->SetUpdateObject(Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforePost(d); };
    DS_Custo_Titulo_Pagar = CreateComponent<TDataSource>(this, "DS_Custo_Titulo_Pagar");
    DS_Custo_Titulo_Pagar->SetDataSet(Q_Custo_Titulo_Pagar);
    Q_Total_Custo = CreateComponent<TQuery>(this, "Q_Total_Custo");
    Q_Total_Custo->SetDatabaseName("Data_Base");
    Q_Total_Custo->SQL.SetText(kSqlTotalCusto);
    DS_Total_Custo = CreateComponent<TDataSource>(this, "DS_Total_Custo");
    DS_Total_Custo->SetDataSet(Q_Total_Custo);
}

void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Titulo_Modalidade->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(TDataSet* d) {
    TQuery& titulo = *MainTable;
    const double sequencial = titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
    d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(sequencial);
    d->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("01");
    d->FieldByName("DESCRICAO_MODALIDADE")->SetAsString("Crédito Conta Corrente");
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        d->FieldByName(c)->SetAsInteger(0);
    d->FieldByName("CODIGO_INDICE")->SetAsInteger(1);

    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(sequencial);
    Q_Total_Modalidade->Open();
    const double prometido = Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsFloat() -
                             Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsFloat();
    d->FieldByName("VALOR")->SetAsFloat(titulo.FieldByName("VALOR_ATUALIZADO")->AsFloat() - prometido);

    TQuery fornecedor(nullptr);
    fornecedor.SetDatabaseName("Data_Base");
    fornecedor.SQL.SetText("SELECT TIPO_CONTA FROM VORNA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    fornecedor.ParamByName("CODIGO_FORNECEDOR").SetValue(titulo.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    fornecedor.Open();
    const bool poupanca = !fornecedor.Eof() && fornecedor.FieldByName("TIPO_CONTA")->AsString() == "2";
    d->FieldByName("TIPO_CONTA")->SetAsString(poupanca ? "2" : "1");
}

// The fields corrected in the editor's bar-code grid reach the row before it is posted.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(TDataSet*) {
    if (F_Titulo_Pagar_Detalhe_Modalidade) F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
}

void TF_Titulo_Pagar_Detalhe::AbreTotalModalidade() {
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Total_Modalidade->Open();
}


void TF_Titulo_Pagar_Detalhe::Notification(TComponent* component, TOperation operation) {
    TF_DetailGrid2::Notification(component, operation);
    if (operation == TOperation::opRemove && component == custo_) custo_ = nullptr;
    if (operation == TOperation::opRemove) EsqueceDialogoOcorrencias(component);
}

void TF_Titulo_Pagar_Detalhe::AbreCustos() {
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Custo_Titulo_Pagar->Open();
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("Sequencial_Titulo_Pagar")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Total_Custo->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(TDataSet* d) {
    d->FieldByName("ID_CUSTO_TITULO_PAGAR")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
}

// With the unified chart the row's ledger account decides its cost object; the history's key
// follows its typed code.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet* d) {
    if (custo_ && custo_->plano_contas_unificado == 1) {
        custo_->verifica_conta_contabil(d->FieldByName("CODIGO_EMPENHO")->AsFloat());
        TQuery& conta = *custo_->Q_ContaContabil;
        if (!conta.IsEmpty() && conta.FieldByName("possui_objeto_custo")->AsFloat() >= 1) {
            TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText(kSqlObjetoDaConta);
            q.ParamByName("CODIGO_CONTA_CONTABIL").SetAsVariant(conta.FieldByName("codigo_conta_contabil")->AsVariant());
            q.ParamByName("CODIGO_OBJETO_CUSTO").SetAsVariant(d->FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
            q.Open();
            if (q.Fields()[0]->AsFloat() == 0) {
                MessageDlg("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError,
                           {mbOK});
                Abort();
            }
        }
    }
    TField* codigo = d->FieldByName("CODIGO_HISTORICO");
    d->FieldByName("ID_HISTORICO")->SetAsVariant(
        codigo->IsNull() ? Variant::Null()
                         : RetornaValorCampo("VORNA_FIS.HISTORICO", "ID_HISTORICO", "Codigo_Historico", "", codigo->AsVariant()));
}

// The cost rows the title's invoice or distribution asks for, and the check that they add up to
// the title's value, are the cost rows' own rules: until they come, nothing is generated or
// refused here.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {}

}  // namespace vorna
