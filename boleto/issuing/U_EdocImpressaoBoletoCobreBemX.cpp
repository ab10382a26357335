// The CobreBemX driver of the boleto service form: accounts that have their boletos made by the
// outside CobreBemX component get the current title handed to it through automation, as the one
// collection document of a freshly created component that prints it without preview. Everything
// the component does with it is its own; the driver only sets its properties in this order.
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/automation/Automation.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// CreateOleObject looks this class name up at run time, so a machine without the component
// registered fails only when a boleto is about to be made, not at program start.
constexpr const char* kProgIdCobreBemX = "CobreBemX.ContaCorrente";
constexpr const char* kSecaoCobreBemX = "cobrebemx";
// Mailed boletos link their images on this host when the settings name none.
constexpr const char* kHostImagensPadrao = "cobrebemx.invalid";

Variant Texto(const std::string& s) { return Variant(s); }
std::string Hoje() { return FormatDateTime("dd/mm/yyyy", Date()); }

}  // namespace

// The old component is released before the new one is requested, so if creation raises, CobreBemX
// stays null instead of pointing at the component of an earlier title.
void TF_eDocImpressaoBoleto::CriaCobreBemX() {
    CobreBemX.reset();
    CobreBemX = CreateOleObject(kProgIdCobreBemX);
}

// Reuses whatever component is already in CobreBemX and creates one only when there is none. The
// account is configured before the document, and the print call comes last because either step can
// end in FinalizaComMensagem, which does not return; a refused title therefore never reaches the
// printer.
void TF_eDocImpressaoBoleto::GeraBoletoCobreBemX() {
    if (!CobreBemX) CriaCobreBemX();
    ConfiguraContaCobreBemX();
    ConfigurarCobreBemX();
    CobreBemX->Invoke("ImprimeBoletosSemPreview");
}

// Works on the current row of Q_Impressao_Boleto_Laser and dereferences CobreBemX without a check,
// so the component must exist before the call. It reopens Q_AgenciaBoleto for this row's account
// and leaves it open.
void TF_eDocImpressaoBoleto::ConfiguraContaCobreBemX() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    TQuery& financeiro = *Q_ParametrosFinanceiro;
    // Checked before the first property is set. The emptiness test comes first so that the field
    // is read only when there is a parameter row.
    if (financeiro.IsEmpty() || financeiro.FieldByName("CAMINHO_IMAGENS_COBREBEMX")->IsNull())
        FinalizaComMensagem("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ",
                            "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");

    TQuery& agencia = *Q_AgenciaBoleto;
    agencia.Close();
    agencia.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(r.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
    // A title without a correspondent account binds 0 here, so the parameter gets a number in
    // every case.
    const TField& correspondente = *r.FieldByName("SEQ_CONTA_CORRESPONDENTE");
    agencia.ParamByName("SEQ_CONTA_CORRESPONDENTE").SetValue(correspondente.IsNull() ? Variant(0) : correspondente.Value());
    agencia.Open();

    TAutomationObject& cbx = *CobreBemX;
    cbx.SetProperty("CodigoAgencia", Texto(agencia.FieldByName("CODIGO_AGENCIA_DEFAULT")->AsString()));
    const std::string digitoAgencia = agencia.FieldByName("DIGITO_AGENCIA_DEFAULT")->AsString();
    // The digit is appended to the value read back from the component: agency 1234 with digit 5
    // becomes "1234-5". A blank digit leaves the code as first set, without a dangling hyphen.
    if (!Trim(digitoAgencia).empty())
        cbx.SetProperty("CodigoAgencia", Texto(VarToStr(cbx.GetProperty("CodigoAgencia")) + "-" + digitoAgencia));
    cbx.SetProperty("NumeroContaCorrente", Texto(r.FieldByName("CONTA_CORRENTE_DEFAULT")->AsString() + "-" +
                                                 r.FieldByName("DIGITO_CONTA_CORRENTE_DEFAULT")->AsString()));
    cbx.SetProperty("CodigoCedente", Texto(Trim(r.FieldByName("CODIGO_CEDENTE_FORMATADO")->AsString())));
    // These three values are fixed for every account. The title's own number is set later on the
    // document, from NumeroBoletoTitulo.
    cbx.SetProperty("InicioNossoNumero", Texto("1"));
    cbx.SetProperty("FimNossoNumero", Texto("4"));
    cbx.SetProperty("ProximoNossoNumero", Texto("2"));

    // The mail defaults: the local relay, with the account configured for it (never in the code).
    const TSettings settings;
    TAutomationObject& email = cbx.Object("PadroesBoleto").Object("PadroesBoletoEmail");
    TAutomationObject& smtp = email.Object("SMTP");
    smtp.SetProperty("Servidor", Texto("localhost"));
    smtp.SetProperty("Porta", Variant(25));
    smtp.SetProperty("Usuario", Texto(settings.Read(kSecaoCobreBemX, "smtp_usuario", "")));
    smtp.SetProperty("Senha", Texto(settings.Read(kSecaoCobreBemX, "smtp_senha", "")));
    // The setting holds the host only: scheme and folder are added here, so a configured value
    // that already starts with a scheme would get it twice. The logo address below is built the
    // same way.
    email.SetProperty("URLImagensCodigoBarras",
                      Texto("http://" + settings.Read(kSecaoCobreBemX, "url_imagens", kHostImagensPadrao) + "/imagenscbe/"));
    email.SetProperty("URLLogotipo", Texto("http://" + settings.Read(kSecaoCobreBemX, "url_logotipo", kHostImagensPadrao) +
                                           "/banners/BannerCBE.gif"));
    TAutomationObject& padroesEmail = email.Object("PadroesEmail");
    padroesEmail.SetProperty("Assunto", Texto("Boleto de Cobrança"));
    padroesEmail.Object("EmailFrom").SetProperty("Endereco", Texto(r.FieldByName("EMAIL_FINANCEIRO")->AsString()));
    padroesEmail.Object("EmailFrom").SetProperty("Nome", Texto(r.FieldByName("NOME_EMPRESA")->AsString()));
    padroesEmail.SetProperty("FormaEnvio", Variant(0));

    std::string caminho = financeiro.FieldByName("CAMINHO_IMAGENS_COBREBEMX")->AsString();
    // The empty test must come first, since back() on an empty string is undefined. "C:\img"
    // becomes "C:\img\", and a path that already ends in a backslash is kept, so file names can be
    // appended directly.
    if (caminho.empty() || caminho.back() != '\\') caminho += '\\';
    CaminhoExe = Texto(caminho);
    TAutomationObject& impresso = cbx.Object("PadroesBoleto").Object("PadroesBoletoImpresso");
    impresso.SetProperty("CaminhoImagensCodigoBarras", CaminhoExe);
    // CaminhoExe is used twice: first for the folder, now for the logo file, which is the value it
    // keeps after this method.
    CaminhoExe = Texto(caminho + "BannerCBX.gif");
    impresso.SetProperty("ArquivoLogotipo", CaminhoExe);
    impresso.SetProperty("MargemSuperior", Variant(3));
}

// Relies on state set earlier for the same title: Calculo_Mora, Calculo_Multa, Codigo_Banco,
// Banco_Correspondente and NumeroBoletoTitulo.
void TF_eDocImpressaoBoleto::ConfigurarCobreBemX() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    const auto S = [&r](const char* c) { return r.FieldByName(c)->AsString(); };
    const auto N = [&r](const char* c) { return Variant(r.FieldByName(c)->AsFloat()); };
    TAutomationObject& cbx = *CobreBemX;
    TAutomationObject& documentos = cbx.Object("DocumentosCobranca");
    // A reused component may still hold the previous title's document; without this, the print
    // call would find two.
    documentos.Clear();

    TAutomationObject& impresso = cbx.Object("PadroesBoleto").Object("PadroesBoletoImpresso");
    const std::string html = RetornaHtmlBoletoCobreBemX(r.FieldByName("CODIGO_BANCO")->AsFloat());
    if (!html.empty()) {
        impresso.SetProperty("LayoutBoleto", Texto("PadraoReciboPersonalizado"));
        impresso.SetProperty("HTMLReciboPersonalizado", Texto(html));
    } else {
        impresso.SetProperty("LayoutBoleto", Texto("CarnetReciboTopo"));
    }

    TAutomationObject& doc = documentos.Add();
    doc.SetProperty("NumeroDocumento", Texto(NomeArquivoValido(S("NUMERO_DOCUMENTO"))));
    doc.SetProperty("NomeSacado", Texto(S("NOME_CLIENTE")));
    // Only "F" selects the CPF property; any other value, blank included, sends the number as
    // CNPJ.
    doc.SetProperty(S("TIPO_INSCRICAO") == "F" ? "CPFSacado" : "CNPJSacado", Texto(S("CNPJ_CLIENTE")));
    doc.SetProperty("EnderecoSacado", Texto(S("ENDERECO")));
    doc.SetProperty("BairroSacado", Texto(S("BAIRRO")));
    doc.SetProperty("CidadeSacado", Texto(S("CIDADE")));
    doc.SetProperty("EstadoSacado", Texto(S("UF")));
    doc.SetProperty("CepSacado", Texto(S("CEP")));
    doc.SetProperty("DataDocumento", Texto(Hoje()));
    // With no due date the property is left unset rather than sent as a formatted null.
    if (!r.FieldByName("DATA_VENCIMENTO")->IsNull())
        doc.SetProperty("DataVencimento", Texto(FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_VENCIMENTO")->AsDateTime())));
    doc.SetProperty("DataProcessamento", Texto(Hoje()));
    doc.SetProperty("ValorDocumento", N("VALOR"));
    // The column is the same either way; the property name tells the component whether it is a
    // percentage or an amount. The percentage code is METODO_C for interest but METODO_A for the
    // fine, so the two tests are not interchangeable.
    doc.SetProperty(Calculo_Mora == "METODO_C" ? "PercentualJurosDiaAtraso" : "ValorJurosDiaAtraso", N("MORA_DIARIA"));
    doc.SetProperty(Calculo_Multa == "METODO_A" ? "PercentualMultaAtraso" : "valorMultaAtraso", N("MULTA"));

    // The bank's or account's observation, its placeholders replaced, goes to the cashier.
    Q_Observacao_Banco->Close();
    // The correspondent bank wins when there is one: with Codigo_Banco 10 and Banco_Correspondente
    // 20 the query gets 20, and with a null correspondent it gets 10.
    Q_Observacao_Banco->ParamByName("BANCO").SetAsFloat(VarIsNull(Banco_Correspondente) ? Codigo_Banco
                                                                                       : Banco_Correspondente.AsDouble());
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(r.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
    Q_Observacao_Banco->Open();
    // Only this observation can state the abatement: the flag of an earlier title does not count.
    ObservacaoValorAbatimento = 0;
    std::string observacao;
    if (!Q_Observacao_Banco->IsEmpty() && !Q_Observacao_Banco->FieldByName("OBSERVACAO_BOLETO")->IsNull())
        observacao = SubstituiObservacao(Q_Observacao_Banco->FieldByName("OBSERVACAO_BOLETO")->AsString(),
                                         Q_Observacao_Banco->FieldByName("GERAR_OBS_PADRAO_VARIAVEIS")->AsInteger(), 0);
    Q_Observacao_Banco->Close();

    const bool abatimentoNoBoleto =
        !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1;
    // Must stay after the observation step, which decides the flag. With a DESCONTO_ABATIMENTO of
    // 50 and the parameter at 1, 50 is sent while the flag is 0; once the text states the
    // abatement, 0 is sent so that it is not given twice.
    doc.SetProperty("ValorDesconto",
                    abatimentoNoBoleto && ObservacaoValorAbatimento == 0 ? N("DESCONTO_ABATIMENTO") : Variant(0.0));
    doc.SetProperty("ValorOutrosAcrescimos", Variant(0));
    doc.Object("PadroesBoleto").SetProperty("Demonstrativo", Texto(""));
    doc.Object("PadroesBoleto").SetProperty("InstrucoesCaixa", Texto(observacao));

    TAutomationObject& enderecoEmail = doc.Object("EnderecosEmailSacado").Add();
    // Read back from the document, so NomeSacado has to be set before this point.
    enderecoEmail.SetProperty("Nome", doc.GetProperty("NomeSacado"));
    enderecoEmail.SetProperty("Endereco", Texto(""));

    TAutomationObject& controle = doc.Object("ControleProcessamentoDocumento");
    // All three flags go out as 0; printing is requested by the explicit call in
    // GeraBoletoCobreBemX once this method returns.
    controle.SetProperty("Imprime", Variant(0));
    controle.SetProperty("EnviaEmail", Variant(0));
    controle.SetProperty("GravaRemessa", Variant(0));

    doc.SetProperty("NossoNumero", Texto(NumeroBoletoTitulo));
    const std::string nossoNumero = VarToStr(doc.GetProperty("NossoNumero"));
    // Compares the length of the number as the component returns it with its mask. For a mask of
    // 10, numbers of 1 to 10 characters turn the calculation on, while 11 or more are left as they
    // are.
    if (!nossoNumero.empty() && Length(nossoNumero) < cbx.GetProperty("MascaraNossoNumero").AsDouble() + 1)
        doc.SetProperty("CalculaDacNossoNumero", Variant(true));
    // The empty test shields StrToFloat from blank text. A number of zeros only, such as "000", is
    // refused too, and the message shows the value read back from the component.
    if (nossoNumero.empty() || StrToFloat(nossoNumero) == 0)
        FinalizaComMensagem("Nosso Número em branco ou Inválido (" + nossoNumero + ")");
}

}  // namespace vorna
