// Boleto generation of the boleto service form: for each title of the selection the stored boleto
// is reused, or a new one is made (nosso número, range check, filling, homologation check, PDF,
// stored document, e-mail); the PDFs of the selection are then merged and printed. A title whose
// account uses the CobreBemX component is printed by it instead, and the run ends there.
#include <memory>
#include <string>

#include "boleto/engine/kvCobranca.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_MensagemNossoNumero.h"
#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

constexpr const char* kCaptionErro = ".:: Erro ::.";

bool Preenchido(const TField& f) { return !Trim(f.AsString()).empty(); }

}  // namespace

std::unique_ptr<ReservaEnvio> ReservaGeracaoBoleto(double titulo) {
    const std::string chave = FormatFloat("0", titulo);
    return std::make_unique<ReservaEnvio>("BOLETO", chave, "o boleto do título " + chave + " já está sendo gerado por outra sessão");
}

void TF_eDocImpressaoBoleto::FinalizaComMensagem(const std::string& Mensagem, const std::string& MensagemLote) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Exception(MensagemLote.empty() ? Mensagem : MensagemLote);
    Application.MessageBox(Mensagem, kCaptionErro, MB_ICONERROR);
    Abort();
}

void TF_eDocImpressaoBoleto::VerificaPrimeiroTitulo() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    if (r.FieldByName("CODIGO_BANCO")->IsNull())
        FinalizaComMensagem("O título referente a nota " + r.FieldByName("NOTA_SAIDA")->AsString() +
                            " não esta relacionado a nenhum banco!");
    if (r.FieldByName("CONTA_CORRENTE_DEFAULT")->IsNull())
        FinalizaComMensagem("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
}

void TF_eDocImpressaoBoleto::VerificaComponentesPDF() {
    static const std::string kMensagem =
        "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ";
    try {
        if (!BibliotecaDisponivel("PDFSplitMerge.DLL") || !BibliotecaDisponivel("pdfkit.dll")) InstalaComponentesPDF(false);
    } catch (const std::exception&) {
        if (ImpressaoBoletoPelaTelaTituloReceber) throw Exception(kMensagem);
        Application.MessageBox(kMensagem, kCaptionErro, MB_ICONERROR);
    }
}

void TF_eDocImpressaoBoleto::VerificaFaixaTitulo() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    if (!VarIsNull(Banco_Correspondente)) {
        banco_NN = Banco_Correspondente.AsDouble();
        sequencial_conta = r.FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsFloat();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = r.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsFloat();
    }
    VerificaFaixaNossoNumero(Variant(banco_NN), Variant(sequencial_conta));
}

void TF_eDocImpressaoBoleto::NumeraTitulo() {
    AbreAgenciaBoleto();
    // A CobreBemX account needs its component: without one the title is refused before the
    // database draws (and commits) a number that no boleto would carry.
    const bool cobreBemX = Q_Impressao_Boleto_Laser->FieldByName("UTILIZA_COBREBEMX")->AsInteger() == 1;
    if (cobreBemX) CriaCobreBemX();
    NumeroBoletoTitulo = GerarNossoNumero();
    VerificaFaixaTitulo();
    if (cobreBemX) ImprimeCobreBemXEFinaliza();
}

void TF_eDocImpressaoBoleto::ImprimeCobreBemXEFinaliza() {
    // Caixa's numbers reach the component without their first character.
    if (static_cast<int>(Codigo_Banco) == 104) NumeroBoletoTitulo = Copy(NumeroBoletoTitulo, 2, Length(NumeroBoletoTitulo));
    GeraBoletoCobreBemX();
    Abort();
}

bool TF_eDocImpressaoBoleto::DivergenciaHomologacao() {
    ValidaHomologacaoBoleto(*this);
    if (!ExisteDivergenciaHomologacao()) return false;
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        Application.MessageBox(
            "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!",
            kCaptionErro, MB_ICONERROR);
        MostraDivergenciaHomologacao();
    }
    return true;
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                                         TDateTime DataBase, const std::string& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel) {
    bool imprimirNoFim = false, adicionarImpressao = false, enviarAgora = false;
    TStringList boletos;
    TStringList mensagem;
    bool resultado = true;

    VDivergenciaHomologacao = false;
    AbreConsultaBoleto(Origem, OpcaoValor, DataBase);
    TQuery& r = *Q_Impressao_Boleto_Laser;
    if (r.IsEmpty()) FinalizaComMensagem("Não há boletos a serem impressos!");
    if (!Preenchido(*r.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO"))) VerificaPrimeiroTitulo();
    VerificaComponentesPDF();
    AbreParametrosEmpresa();

    for (; !r.Eof(); r.Next()) {
        const double titulo = r.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
        if (r.FieldByName("SITUACAO_APROVACAO")->AsString() != "A" && !SomenteLinhaDigitavel)
            FinalizaComMensagem("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída "
                                "não autorizada!");

        if (Origem == "A" && Enviar && r.FieldByName("NAO_EMITE_BOLETO_FATURAMENTO")->AsInteger() == 1) {
            enviarAgora = false;
            adicionarImpressao = false;
        } else if (EnviaBoletoApenasSeNaoExistir() == 1) {
            adicionarImpressao = imprimirNoFim = !ExisteBoletoGerado(titulo);
            enviarAgora = Enviar;
        } else if (EnviaBoletoApenasSeNaoExistir() == 0) {
            adicionarImpressao = imprimirNoFim = true;
            enviarAgora = Enviar;
        }
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        // Each title starts from the caller's choice; a supplier-authorised boleto is never remade.
        const bool regerarTitulo = regerar && !Preenchido(*r.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO"));

        // The title is this session's from here to its stored boleto: a second session is refused
        // before it reads whether the title has a boleto, so that it never draws a second number.
        const std::unique_ptr<ReservaEnvio> reserva = ReservaGeracaoBoleto(titulo);
        std::string caminho;
        if (!regerarTitulo) {
            caminho = carregarBoleto(titulo);
            if (!caminho.empty() && Operacao == "N") {
                resultado = GerarNotificacaoEnvioBoleto(titulo, enviarAgora);
                if (!resultado) imprimirNoFim = false;
            } else if (!caminho.empty()) {
                resultado = true;
            }
        }

        if (caminho.empty()) {
            NumeraTitulo();
            const TTextosBoleto textos = PreencheTituloBoleto(OpcaoValor);
            VDivergenciaHomologacao = false;
            VDivergenciaHomologacao = DivergenciaHomologacao();
            if (!VDivergenciaHomologacao) {
                // The PDF takes its place in the temporary folder only once it is stored: a failed
                // store leaves no boleto file that no row knows.
                PendingFile pdf(TempFolder() + kvBoleto->NomeArquivoBoletoPDF(), PendingFile::Naming::KeptName);
                kvBoleto->GerarPDFEm(pdf.Path(), "X", Origem, mensagem);
                const auto& l = textos.LinhasInstrucao;
                GravarBoletoGerado(pdf.Path(), Origem, mensagem, textos.LocalPagamento, l[0], l[1], l[2], l[3], l[4],
                                   l[5], l[6], l[7], textos.LinhaDigitavel, Justificativa,
                                   r.FieldByName("VALOR")->AsFloat(), titulo);
                pdf.Replace();
                caminho = pdf.Target();
                resultado = true;
                if (Origem == "A") {
                    if (!GerarNotificacaoEnvioBoleto(titulo, enviarAgora)) imprimirNoFim = resultado = false;
                } else {
                    GerarNotificacaoEnvioBoleto(titulo, caminho, enviarAgora);
                    resultado = true;
                }
            }
        }
        // A title stopped by the homologation check has no file to print.
        if (adicionarImpressao && !caminho.empty()) boletos.Add(caminho);
    }

    if (imprimirNoFim && Faturamento == 0) resultado = ImprimeBoletosGerados(boletos);
    return resultado;
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) {
    return GerarBoleto("A", Operacao == opVisualizar ? "I" : "N", 0, Date(), "", false, Enviar, SomenteLinhaDigitavel);
}

}  // namespace vorna
