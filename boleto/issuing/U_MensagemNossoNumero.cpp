// The nosso-número range check and its dialog. The account's series ('C') or the bank's ('B')
// gives the last number used; the account gives the range's end, the warning distance and whether
// the early warning is wanted.
#include "boleto/issuing/U_MensagemNossoNumero.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Alignment.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

constexpr const char* kFaixaNossoNumero =
    "SELECT /*PRG# 4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\r\n"
    "       NVL(DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'C', CC.NUMERO_BOLETO, B.NUMERO_BOLETO), 0) NUMERO_BOLETO,\r\n"
    "       B.NOME NOME_BANCO,\r\n"
    "       CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' NOME_CONTA,\r\n"
    "       CC.NOSSO_NUMERO_INI,\r\n"
    "       CC.NOSSO_NUMERO_FIM,\r\n"
    "       CC.FLAG_MENSAGEM,\r\n"
    "       CC.QUANTIDADE_RESTA_MSG\r\n"
    "  FROM VORNA_FIN.BANCO B, VORNA_FIN.AGENCIA AG, VORNA_FIN.CONTA_CORRENTE CC\r\n"
    " WHERE AG.CODIGO_BANCO = B.CODIGO_BANCO\r\n"
    "   AND AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n"
    "   AND B.CODIGO_BANCO = :CODIGO_BANCO\r\n"
    "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA";

// The dialog's line breaks are single carriage returns.
constexpr const char* kQuebra = "\r";

void ExibeMensagemNossoNumero(const std::string& Mensagem) {
    // Freed when the dialog closes, also when showing it fails.
    std::unique_ptr<TF_MensagemNossoNumero> dialogo(Application.CreateForm<TF_MensagemNossoNumero>());
    dialogo->lblMensagem->SetCaption(Mensagem);
    dialogo->ShowModal();
}

// What follows the first line of both messages.
std::string Numeros(int64_t proximo, const std::string& fim, const std::string& banco) {
    return std::string(kQuebra) + "Nosso-Número: " + kQuebra + " Atual  -> " + std::to_string(proximo) + kQuebra +
           " Limite -> " + fim + kQuebra + kQuebra + "Entre em contato com o Banco " + banco +
           ", para obter uma nova faixa.";
}

// A label across the dialog, its text centred.
TLabel* RotuloCentrado(TForm* dialogo, const char* nome, int topo, int altura) {
    auto* l = CreateComponent<TLabel>(dialogo, nome, dialogo);
    l->Left = 8;
    l->Top = topo;
    l->Width = 496;
    l->Height = altura;
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    return l;
}

}  // namespace

TF_MensagemNossoNumero::TF_MensagemNossoNumero(TComponent* owner) : TF_Single_Form5(owner) {
    SetName("F_MensagemNossoNumero");
    SetCaption("Limite da Faixa de Nosso Número atingido ...");
    Width = 520;
    Height = 260;
    B_Sair->SetCaption("&Ok");

    lblMensagem = RotuloCentrado(this, "lblMensagem", 56, 110);
    lblMensagem->WordWrap = true;
    lblMensagem->Font.Style = fsBold;
    lblMensagem->Font.Color = clRed;
    lblObservacao = RotuloCentrado(this, "lblObservacao", 176, 48);
    lblObservacao->WordWrap = true;   // its three lines, each kept whole
    lblObservacao->SetCaption(
        "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
        "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
        "e desmarque a opção de \"Exibir aviso de término da faixa\".");
}

bool VerificaFaixaNossoNumero(const Variant& CodigoBanco, const Variant& SeqConta) {
    bool resultado = false;
    try {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(kFaixaNossoNumero);
        q.ParamByName("CODIGO_BANCO").SetValue(CodigoBanco);
        q.ParamByName("SEQ_NUMERO_CONTA").SetValue(SeqConta);
        q.Open();
        if (q.IsEmpty() || q.FieldByName("NOSSO_NUMERO_FIM")->IsNull()) return false;

        const int64_t ultimo = q.FieldByName("NUMERO_BOLETO")->AsLargeInt();
        const int64_t proximo = ultimo + 1;
        const int64_t fim = q.FieldByName("NOSSO_NUMERO_FIM")->AsLargeInt();
        const bool daConta = q.FieldByName("TIPO_NUMERACAO_BOLETO")->AsString() == "C";
        const std::string conta = "da conta corrente " + q.FieldByName("NOME_CONTA")->AsString() + " ";
        const std::string numeros =
            Numeros(proximo, q.FieldByName("NOSSO_NUMERO_FIM")->AsString(), q.FieldByName("NOME_BANCO")->AsString());

        if (proximo >= fim) {
            // Reaching the last number exactly still leaves it to this boleto.
            resultado = proximo > fim;
            ExibeMensagemNossoNumero("A faixa de nosso-número " + (daConta ? conta : std::string()) + "acabou!" +
                                     numeros);
        } else if (ultimo + q.FieldByName("QUANTIDADE_RESTA_MSG")->AsLargeInt() >= fim &&
                   q.FieldByName("FLAG_MENSAGEM")->AsInteger() == 1) {
            ExibeMensagemNossoNumero("A faixa de nosso-número atual " + (daConta ? conta : std::string()) +
                                     "está acabando!!" + numeros);
        }
    } catch (...) {
        // The check never stops the boleto: what was decided before the error stands.
    }
    return resultado;
}

}  // namespace vorna
