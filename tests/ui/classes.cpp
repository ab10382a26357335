// The library's form classes by subsystem, and the findings known and not yet mended.
#include "tests/ui/rotas.h"

namespace vorna::test {

namespace {

// Two fixed tables about the library's screens, each built on the first call of its function and
// handed out by const reference afterwards. ClassesTela pairs a form class with its subsystem and,
// where the class is not met as a screen of its own, with the reason in words. AchadosConhecidos
// lists findings on single screens, each with its kind and the ground for it. The two share the
// subsystem names, but one goes by class (TF_Notify) and the other by form (F_Notify), so a
// renamed screen has to be changed in both. The texts below are reasons that the class table
// points to, kept apart so that rows with the same reason share one wording.
constexpr const char* kSemRota = "no route of the sweep opens it yet";
// Shared by the five grid bases of the "frame" subsystem, from TF_EntryGrid2 to TF_Detail_Grid.
// The two literals are joined into one text with nothing put between them, so the blank closing
// the first is needed: without it the reason would read "drawn inevery screen".
constexpr const char* kBaseGrade =
    "a base form never shown by itself (its showing reads the main data set the screen built on it gives): drawn in "
    "every screen built on it";
// Differs from the grid bases' reason in what it says of the class: here the derived forms take
// the base's texts, and no main data set is spoken of. TDetailGridBase is the one row that carries
// it, so a new grid base belongs under this text only if that holds for it too.
constexpr const char* kBase = "the shared base of the detail forms (it takes their texts): drawn in every screen built on them";
// Given to TDetalheBancoCheque alone. The seven TF_Detalhe_Banco_Cheque_ rows after it, from Ano
// to Vencimento, are the dialogs meant, and they carry nullptr because each is a screen in its own
// right.
constexpr const char* kBaseCheque = "the shared base of the cheque layout dialogs: drawn as each of them";
// Marks the whole "host" group at the end of the class table. A form added to that group needs
// this reason as well, since nullptr would enter it as an ordinary screen of the library.
constexpr const char* kHost = "a form of the stand-in host, not of the library";

}  // namespace

// Each row holds subsystem, class name and reason, in that order; nullptr as the reason means that
// the class has no excuse on record. For example {"frame", "TFilter", nullptr} is a plain entry,
// while TF_eDocImpressaoBoleto carries its own text because it is created for its routines and
// never shown. The reason is given by position, so a row must not swap its strings: the compiler
// would not notice two texts exchanged. Rows are grouped by subsystem under the comments, but the
// subsystem is repeated in every row and the grouping itself carries no meaning to the code.
const std::vector<TClasseTela>& ClassesTela() {
    static const std::vector<TClasseTela> classes{
        // frame
        {"frame", "TF_Global_Form", nullptr},
        {"frame", "TF_Global_Form5", nullptr},
        {"frame", "TCF_Global_Form7", nullptr},
        {"frame", "TF_Single_Form", nullptr},
        {"frame", "TF_Single_Form5", nullptr},
        {"frame", "TF_Consult_Form", nullptr},
        {"frame", "TF_Consult_Form5", nullptr},
        {"frame", "TF_EntryGrid2", kBaseGrade},
        {"frame", "TDetailGridBase", kBase},
        {"frame", "TF_DetailGrid2", kBaseGrade},
        {"frame", "TF_DetailGrid5", kBaseGrade},
        {"frame", "TCF_DetailGrid7", kBaseGrade},
        {"frame", "TF_Detail_Grid", kBaseGrade},
        {"frame", "TFilter", nullptr},
        {"frame", "TF_Print_Form", nullptr},
        {"frame", "TF_Print_Form5", nullptr},
        {"frame", "TF_FiltroGlobal", nullptr},
        {"frame", "TF_PesquisaGlobal", nullptr},
        {"frame", "TF_PesquisaGlobal2", nullptr},
        {"frame", "TF_PesquisaGlobal5", nullptr},
        {"frame", "TF_PesquisaGlobal5Report", nullptr},
        {"frame", "TF_Preview", nullptr},
        {"frame", "TF_RelatorioExportar", nullptr},
        {"frame", "TF_Erro", nullptr},
        {"frame", "TF_Notify", nullptr},
        {"frame", "TF_ProcessarContabilizacaoInconsistencia", nullptr},
        // boleto
        {"boleto", "TF_eDocImpressaoBoleto",
         "never shown: the boleto forms and the receivable screens create it for its generation and print routines, "
         "whose boletos are seen in the viewer the desktop opens"},
        {"boleto", "TF_MensagemNossoNumero", nullptr},
        {"boleto", "TF_Rel_DivergenciaHomologacao",
         "never shown: it holds the divergence report, which its caller sees in the preview (TF_Preview)"},
        {"boleto", "TF_Titulo_Receber_Novo_Detalhe_Boleto", nullptr},
        {"boleto", "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", nullptr},
        {"boleto", "TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", nullptr},
        // receivables and their settlement
        {"finance-receivables", "TF_Titulo_Receber_Novo", nullptr},
        {"finance-receivables", "TF_Titulo_Receber_Novo_Detalhe", nullptr},
        {"finance-receivables", "TF_Titulo_Receber_Novo_Detalhe_Instrucao", nullptr},
        {"finance-receivables", "TF_Titulo_Receber_Novo_Observacao_Instrucao", nullptr},
        {"finance-receivables", "TF_Titulo_Receber_Inconsistencias", nullptr},
        {"finance-receivables", "TF_Acompanhamento_Titulo_Receber", nullptr},
        {"finance-receivables", "TF_GerarParcelasContasReceber", nullptr},
        {"finance-receivables", "TF_Instrucao_Titulo", nullptr},
        {"finance-receivables", "TF_Instrucao_Titulo_Detalhe", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Banco", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Banco_Detalhe", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Cheque", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Cheque_Detalhe", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Conversao", nullptr},
        {"finance-receivables", "TF_Recebimento_Titulo_Conversao_Detalhe", nullptr},
        // payables, their modality, the cheques and the bank register
        {"finance-payables", "TF_Titulo_Pagar", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe_Custo", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe_Modalidade", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe_Ocorrencia", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe_Anexos", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Vencimentos_Notas_Entrada", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_Ocorrencia", nullptr},
        {"finance-payables", "TF_Titulo_Pagar_DataPagamento", nullptr},
        {"finance-payables", "TF_GerarParcelasContasPagar", nullptr},
        {"finance-payables", "TF_Impressao_Cheque_Quelnor", nullptr},
        {"finance-payables", "TF_Impressao_Cheque_Adiciona_Quelnor", nullptr},
        {"finance-payables", "TF_Impressao_Cheque_Modifica_Quelnor", nullptr},
        {"finance-payables", "TF_Impressao_Cheque_Quelnor_Numero", nullptr},
        {"finance-payables", "TF_Relatorio_Recibo", nullptr},
        {"finance-payables", "TF_Banco", nullptr},
        {"finance-payables", "TF_Banco_Detalhe", nullptr},
        {"finance-payables", "TF_Banco_Detalhe_Extrato_Bancario", nullptr},
        {"finance-payables", "TF_TipoCodBar", nullptr},
        {"finance-payables", "TF_Config_Boleto", nullptr},
        {"finance-payables", "TF_Copia_Config_Boleto", nullptr},
        {"finance-payables", "TDetalheBancoCheque", kBaseCheque},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Ano", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Data", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Extenso", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Extenso2", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Nominal", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Valores", nullptr},
        {"finance-payables", "TF_Detalhe_Banco_Cheque_Vencimento", nullptr},
        // returns of goods
        {"sales-returns", "TF_MotivoDevolucao", nullptr},
        {"sales-returns", "TF_MotivoDevolucaoDetalhe", nullptr},
        {"sales-returns", "TF_AprovacaoTituloPagarDetalhe", nullptr},
        {"sales-returns", "TF_DevolucaoDigitacaoPedido", nullptr},
        {"sales-returns", "TF_DevolucaoMercadoriaAssistente", nullptr},
        {"sales-returns", "TF_DevolucaoExportacaoProdutosManual", nullptr},
        {"sales-returns", "TF_ExportacaoProdutosExpedidos", nullptr},
        // the stand-in host's forms, which the entry points receive
        {"host", "TF_Processar_Retorno", kHost},
        {"host", "TF_Enviar_Pagamento_Banco", kHost},
        {"host", "TF_Enviar_Pagamento_Banco_Senha", kHost},
        {"host", "TF_DevolucaoMercadoria", kHost},
        {"host", "TF_AprovacaoTituloPagar", kHost},
        {"host", "TF_NotaEntradaHost", kHost},
        {"host", "TF_Nota_Faturada", kHost},
    };
    // The vector is a function-local static, so the reference stays valid after the return and
    // later calls give the same object without building it again. Being const, it cannot be
    // extended by a caller; a new class is entered in the list above.
    return classes;
}

// A row reads subsystem, form, control, kind of finding, reason. "*" stands in the control's place
// where the reason speaks of several boxes of one search row, as in F_PesquisaGlobal2; otherwise
// one control is named, so the two order boxes of F_ExportacaoProdutosExpedidos take a row each.
// The form may carry a page after a hyphen: "F_Recebimento_Titulo-TabSheet2" concerns DateEdit4 on
// that page. The kind belongs to the entry too: F_Notify is listed for a column without a title,
// kColunaSemTitulo, and its row says nothing of a missing label, kSemRotulo.
const std::vector<TAchadoConhecido>& AchadosConhecidos() {
    static const std::vector<TAchadoConhecido> achados{
        {"frame", "F_PesquisaGlobal2", "*", kSemRotulo,
         "the search row is a field list, an operator list and the word after \"Pesquisar\": the search form's "
         "description gives the row no caption and its three boxes no labels"},
        {"frame", "F_PesquisaGlobal5", "*", kSemRotulo,
         "the search row is the word, a field list and an operator list: the search form's description gives the row no "
         "caption and its three boxes no labels"},
        {"frame", "F_PesquisaGlobal5Report", "*", kSemRotulo,
         "the report search's row is that of the search forms (word, field list, operator list), which its description "
         "gives no labels"},
        {"frame", "F_Notify", "grdDestinatario", kColunaSemTitulo,
         "the recipients' first column is the selection's check box, which the description leaves without a title; the "
         "buttons under the grid select"},
        {"finance-receivables", "F_Instrucao_Titulo", "*", kSemRotulo,
         "the search row is captioned \"Filtro\" once, before its column box; the operator box and the text that follow "
         "it on the line have no labels of their own, as the description gives them none"},
        {"finance-receivables", "F_Recebimento_Titulo-TabSheet2", "DateEdit4", kSemRotulo,
         "the period's second box follows the first on the line captioned \"Período\", which names the two"},
        {"sales-returns", "F_ExportacaoProdutosExpedidos", "nedtPedOrigem", kSemRotulo,
         "the order box opens the \" Origem \" group, whose caption names it; the group also holds the product box, "
         "and the description gives neither box a label of its own"},
        {"sales-returns", "F_ExportacaoProdutosExpedidos", "nedtPedDestino", kSemRotulo,
         "the order box opens the \" Destino \" group, as the origin's does its own"},
        {"frame", "F_Erro", "Memo1", kSemRotulo,
         "the memo is the message itself, read-only and borderless in a dialog without a title bar, as a message box's "
         "text; no label belongs to it"},
    };
    // As with the class table, the one list lives on between calls and is shared by its callers,
    // who can read it but not strike off a finding. When a screen gains the label or title it
    // lacked, its row is to be taken out of the list above by hand, as nothing here compares the
    // rows with the forms.
    return achados;
}

}  // namespace vorna::test
