// Segment J bar codes.
#include "banking/remittance/U_CodigoBarrasRemessa.h"

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "boleto/engine/kvCobranca.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

// Turns one item row into the text of a segment J bar code. The reader fills a plain struct, the
// builder works from that struct alone, and the two record rules chain them with different
// due-date columns. The builder has two paths: a nonzero document amount keeps the stored digit
// and factor, while a zero one derives both again.
PartesCodigoBarras LePartesCodigoBarras(const RecordScope& s, const char* colunaVencimento) {
    PartesCodigoBarras p;
    p.banco = s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR");
    p.digito = s.Text(Origin::Item, "DIGITO_CODIGO_BARRA");
    p.fator = s.Text(Origin::Item, "FATOR_VENCIMENTO");
    p.campoLivre = s.Text(Origin::Item, "CAMPO_LIVRE");
    p.valorDocumento = s.Amount(Origin::Item, "VALOR_DOCUMENTO");
    p.valorBruto = s.Amount(Origin::Item, "VALOR_BRUTO");
    p.vencimento = s.Value(Origin::Item, colunaVencimento).AsDate();
    return p;
}

namespace {
// 1234.56 gives "0000123456"; amounts up to 99,999,999.99 fit the ten digits.
std::string Centavos10(double valor) { return CompletaZerosEsquerda(IntToStr(RoundToCentsHalfAway(valor)), 10); }
}  // namespace

std::string CodigoBarrasSegmentoJ(const PartesCodigoBarras& p) {
    const std::string campoLivre = CompletaBrancosDireita(UpperCase(RemoveAcentos(p.campoLivre)), 25);
    const std::string banco = CompletaZerosEsquerda(p.banco, 3) + "9";
    // The due date and the gross amount play no part here; an empty digit is written as "0".
    if (p.valorDocumento != 0)
        return banco + CompletaZerosEsquerda(Copy(p.digito, 1, 1), 1) + CompletaZerosEsquerda(p.fator, 4) +
               Centavos10(p.valorDocumento) + campoLivre;
    // Positions: bank 1 to 3, "9" at 4, digit at 5, factor 6 to 9, amount 10 to 19, free field 20
    // to 44. The "0" holds position 5 so that the digit is computed over a code of full length.
    std::string codigo = banco + "0" + CompletaZerosEsquerda(FatorVencimento(p.vencimento), 4) +
                         Centavos10(p.valorBruto) + campoLivre;
    // The general digit takes the place of the "0" at position 5.
    return Copy(codigo, 1, 4) + IntToStr(CalculaDigitoCodigoBarras(codigo)) + Copy(codigo, 6, Length(codigo));
}

// The choice of due-date column shows in the result only when VALOR_DOCUMENTO is 0, because the
// other path takes the stored factor.
RecordValue CodigoBarrasVencimentoOriginal(const RecordScope& scope) {
    return RecordValue::Text(CodigoBarrasSegmentoJ(LePartesCodigoBarras(scope, "DATA_VENCIMENTO_ORIGINAL")));
}

RecordValue CodigoBarrasVencimentoSemFormato(const RecordScope& scope) {
    return RecordValue::Text(CodigoBarrasSegmentoJ(LePartesCodigoBarras(scope, "DATA_VENCIMENTO_SEM_FORMATO")));
}

}  // namespace vorna
