// The Unibanco payment remittance: the fault log emptied first, the bank's item checks, then
// header, one detail per item by its modality and trailer, with the bank's own counters (the
// file check for bank 409 wants generated + expected = details) and the control number the
// database works out for each detail.
#include "banking/remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include <cstdint>
#include <string>

#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_LeiauteRemessaUnibanco.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

constexpr const char* kTag = "/*PRG #7968*/";

bool Vazio(const std::string& s) { return Trim(s).empty(); }
bool VazioOuPonto(const std::string& s) { return Vazio(s) || Trim(s) == "."; }

// CODIGO_COMPENSACAO as an integer; a text that is no number is no clearing code (-1).
int Compensacao(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty()) return 0;
    if (!IsDigits(t) || t.size() > 9) return -1;
    return static_cast<int>(std::stol(t));
}

void ExigeBanco409(JobRemessa& job) {
    if (job.Valor("CODIGO_BANCO_FORNECEDOR") != 409)
        job.LogaItem("Para esta modalidade " + job.Texto("DESCRICAO_MODALIDADE") +
                     " o banco do favorecido deve ser 409-Unibanco!");
}

// The bank's checks of a title item, by modality.
void RegrasTitulo(JobRemessa& job, const std::string& modalidade) {
    if (modalidade == "02") {
        ExigeBanco409(job);
        const int compensacao = Compensacao(job.Texto("CODIGO_COMPENSACAO"));
        if (compensacao != 5 && compensacao != 7)
            job.LogaItem("Para esta modalidade " + job.Texto("DESCRICAO_MODALIDADE") +
                         " deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!");
    } else if (modalidade == "03") {
        ExigeBanco409(job);
        if (VazioOuPonto(job.Texto("NUMERO_TITULO_BANCO")))
            job.LogaItem("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!");
    } else if (modalidade == "04") {
        ExigeBanco409(job);
    }
    if (modalidade == "30" || modalidade == "31") {
        if (VazioOuPonto(job.Texto("NOSSO_NUMERO")))
            job.LogaItem("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
    }
    if (modalidade == "30") {
        const std::string campoLivre = job.Texto("CAMPO_LIVRE");
        if (Vazio(campoLivre))
            job.LogaItem("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
        else if (campoLivre[0] == '5')
            job.LogaItem("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!");
    }
    if (modalidade == "31") {
        static constexpr struct { const char* coluna; const char* campo; } kExigidos[] = {
            {"CODIGO_BANCO_FORNECEDOR", "Código Banco Favorecido"},
            {"DIGITO_CODIGO_BARRA", "Dígito do Código de Barra"},
            {"FATOR_VENCIMENTO", "Fator de Vencimento"},
            {"CAMPO_LIVRE", "Campo Livre"},
            {"VALOR_DOCUMENTO", "Valor Documento"},
        };
        // The host's statement delivers a missing document value as 0.
        for (const auto& e : kExigidos)
            if (Vazio(job.Texto(e.coluna)) || (std::string_view(e.coluna) == "VALOR_DOCUMENTO" && job.Valor(e.coluna) == 0))
                job.LogaItem(std::string("É necessário informar o \"") + e.campo + "\" na modalidade de pagamento!");
    }
}

void RegrasItem(JobRemessa& job) {
    const std::string modalidade = Trim(job.Texto("MODALIDADE_PAGAMENTO"));
    if (Trim(job.Texto("TIPO")) == "D") RegrasTitulo(job, modalidade);
    // A tax item of kind "05" has no rate without the accumulated gross revenue.
    if (modalidade == "05" && job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") == 0)
        job.LogaItem("Para a modalidade de pagamento 05 é necessário informar a Receita Bruta Acumulada!");
    if (modalidade.empty()) job.LogaItem("Modalidade de pagamento inválida ou não preenchida!");
}

int64_t Centavos(double valor) {
    static constexpr Step kCents[] = {Cents};
    return std::stoll(ApplySteps(RecordValue::Number(valor), 0, kCents));
}

// The rate of kind "05": the amount over the accumulated gross revenue in ten-thousandths,
// worked out on cents with integers, halves to the even neighbour.
std::string Taxa(double valor, double receita) {
    const int64_t r = Centavos(receita);
    if (r == 0) return "0";
    __int128 num = static_cast<__int128>(Centavos(valor)) * 10000, den = r;
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den, resto = num % den;
    if (resto < 0) { resto += den; --q; }
    if (2 * resto > den || (2 * resto == den && (q & 1) != 0)) ++q;
    return IntToStr(static_cast<long long>(q));
}

// (favoured data + amount) x operation type, worked out by the database as an exact integer.
std::string NumeroControle(const std::string& favorecido, const std::string& valor, const std::string& operacao) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.Add("SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
              "'FM999999999999000000000000000000') retorno FROM dual");
    q.ParamByName("dadosFavorecido").SetAsString(favorecido);
    q.ParamByName("valor").SetAsString(valor);
    q.ParamByName("tipoOperacao").SetAsString(operacao);
    q.Open();
    return q.FieldByName("retorno")->AsString();
}

// The control number's operands are parts of the record itself: the favoured data at 33-50
// (blanks read as zeros), the amount at 55-67 and the operation type at 53.
std::string ControleDoRegistro(const std::string& registro) {
    std::string favorecido = Copy(registro, unibanco::kInicioFavorecido, unibanco::kTamanhoFavorecido);
    for (char& c : favorecido)
        if (c == ' ') c = '0';
    return NumeroControle(favorecido, Copy(registro, unibanco::kInicioValor, unibanco::kTamanhoValor),
                          Copy(registro, unibanco::kPosicaoOperacao, 1));
}

void EscreveDetalhe(JobRemessa& job, const std::string& modalidade, const RecordLayout& layout) {
    if (modalidade == "05")
        job.Valores.SetText("TAXA", Taxa(job.Valores.Get("VALOR").number, job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA")));
    if (unibanco::TemNumeroControle(modalidade)) {
        job.Valores.SetText("CONTROLE", "");
        job.Valores.SetText("CONTROLE", ControleDoRegistro(job.Monta(layout)));
    }
    job.Escreve(layout);
}

void Escreve(JobRemessa& job) {
    TF_Enviar_Pagamento_Banco_Senha& senha = job.Senha;
    TQuery& itens = *job.Pagamento.Q_Arquivo;
    const TDateTime pagamento = job.Pagamento.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    job.Valores.SetDate("HOJE", Date());
    job.Valores.SetNumber("QTD_PAGAMENTOS", job.Valor("QTD_PAGAMENTOS"));
    int sequencia = 1;
    job.Valores.SetNumber("SEQUENCIA", sequencia);
    job.Escreve(unibanco::Cabecalho());
    senha.QtdeRegistrosGerada = 0;
    senha.QtdeRegistrosEsperada = 1;
    QtdeDetalhesRemessa = 1;
    senha.ValorTotalGerado = 0;
    senha.ValorTotalPagar = 0;
    ErroArquivoRemessa = 0;
    for (; !itens.Eof(); itens.Next()) {
        job.Valores.SetNumber("SEQUENCIA", ++sequencia);
        senha.QtdeRegistrosGerada += 1;
        const Encargos e = CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, pagamento, Date());
        job.Valores.SetNumber("VALOR", e.valorDocumento);
        job.Valores.SetNumber("ACRESCIMOS", e.acrescimo);
        job.Valores.SetNumber("DEDUCOES", e.desconto);
        senha.ValorTotalPagar += e.valorDocumento;
        // A modality without a record keeps its number and its amount: the check then refuses
        // the file, so such a batch is never recorded as sent.
        const std::string modalidade = Trim(job.Texto("MODALIDADE_PAGAMENTO"));
        if (const RecordLayout* layout = unibanco::Detalhe(modalidade)) {
            EscreveDetalhe(job, modalidade, *layout);
            senha.ValorTotalGerado += e.valorDocumento;
        }
        QtdeDetalhesRemessa += 1;
    }
    job.Valores.SetNumber("SEQUENCIA", ++sequencia);
    QtdeDetalhesRemessa += 1;
    senha.QtdeRegistrosEsperada += 1;
    job.Valores.SetNumber("VALOR_TOTAL_GERADO", senha.ValorTotalGerado);
    job.Escreve(unibanco::Rodape());
}

BancoRemessa Banco() {
    BancoRemessa b{kTag, RegrasItem, Escreve};
    b.vazioDefineNome = true;
    b.limpaLog = true;
    return b;
}
const BancoRemessa kBanco = Banco();

}  // namespace

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
