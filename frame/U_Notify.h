// The e-mail notification queue: notifications and their attachments become rows that a sender
// outside the library picks up. The objects of a notification (tags, entity, attachments) and the
// form where the user picks recipients, sender, subject, message and files; the boleto routines
// use the same form hidden, to queue a notification they built themselves.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/forms/C_Form5.h"
#include "platform/base/Variant.h"

namespace vorna {

class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxLookupComboBox;
class TcxStyle;
class TcxStyleRepository;
class TDataSource;
class TF_PesquisaGlobal2;
class TEdit;
class TGroupBox;
class TLabel;
class TListView;
class TMemo;
class TOpenDialog;
class TPanel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

// A placeholder of the texts and its replacement.
class TTag {
public:
    Variant variavel;   // as written in the texts, "<LISTA_ANEXO>" say
    Variant valor;
};

// An entity whose tags apply to its notification; it owns its tags.
class TEntidade {
public:
    TEntidade() = default;
    TEntidade(const TEntidade&) = delete;
    TEntidade& operator=(const TEntidade&) = delete;

    Variant idEntidade;
    // Adds the tag under its placeholder; the entity takes it over.
    void adicionarTag(std::unique_ptr<TTag> tag);
    // Adds a new tag holding copies of both values.
    void adicionarTag(const Variant& variavel, const Variant& valor);
    // The tags in the order added.
    const std::vector<std::unique_ptr<TTag>>& ListaTags() const { return tags_; }
    // The tag of a placeholder (compared without regard to case), or none.
    TTag* Tag(const std::string& variavel) const;

private:
    std::vector<std::unique_ptr<TTag>> tags_;
};

class TAnexo {
public:
    Variant nomeArquivo;      // shown and stored
    Variant caminhoArquivo;   // full path of the file to store
    Variant tamanhoArquivo;   // size as display text
    Variant idEntidade;       // 0 or empty: for every entity; else only for that one
};

// One e-mail to queue. A caller that builds it gives it its own attachments and entity, which it
// frees with itself; the form's notifications borrow the form's attachments and the caller's
// entities instead.
class TNotificacoes {
public:
    TNotificacoes();
    ~TNotificacoes();
    TNotificacoes(const TNotificacoes&) = delete;
    TNotificacoes& operator=(const TNotificacoes&) = delete;

    Variant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;

    // Attachments in list order (each under its nomeArquivo).
    const std::vector<TAnexo*>& ListaAnexos() const { return anexos_; }
    void adicionarAnexo(std::unique_ptr<TAnexo> anexo);   // owned by the notification
    void emprestarAnexo(TAnexo* anexo);                   // stays its owner's

    // The entity whose tags apply; an empty own one until another is given.
    TEntidade* Entidade() const { return entidade_; }
    void SetEntidade(std::unique_ptr<TEntidade> entidade);   // owned by the notification
    void emprestarEntidade(TEntidade* entidade);             // stays its owner's

private:
    std::vector<TAnexo*> anexos_;
    std::vector<std::unique_ptr<TAnexo>> anexosProprios_;
    std::unique_ptr<TEntidade> entidadePropria_;
    TEntidade* entidade_ = nullptr;
};

// A list of texts each with an object; Owned frees the objects with the list.
template <class T> struct TItemLista {
    std::string texto;
    T* objeto = nullptr;
};
using TListaEntidades = std::vector<TItemLista<TEntidade>>;   // the caller's: entity id as text
// The notifications to queue, each under its key text; the list owns them.
class TListaNotificacoes {
public:
    TNotificacoes& Add(std::string texto, std::unique_ptr<TNotificacoes> n);
    int Count() const { return static_cast<int>(itens_.size()); }
    const std::string& Strings(int i) const { return itens_.at(i).first; }
    TNotificacoes& Objects(int i) const { return *itens_.at(i).second; }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TNotificacoes>>> itens_;
};

class TF_Notify : public TF_Single_Form5 {
    VORNA_CLASS(TF_Notify, TF_Single_Form5)
public:
    explicit TF_Notify(TComponent* owner = nullptr);
    ~TF_Notify() override;

    TSpeedButton* btnEnviar;
    TLabel* lblRemetente;
    TcxLookupComboBox* cmbRemetente;
    TLabel* lblAssunto;
    TEdit* edtAssunto;
    TSpeedButton* btnLocalizarAssunto;
    TLabel* lblMensagem;
    TMemo* meMensagens;
    TGroupBox* grpDestinatarios;
    TcxGrid* grdDestinatario;
    TcxGridLevel* grdDestinatarioLevel1;
    TcxGridDBTableView* grdDestinatarioDBTableView1;
    TcxGridDBColumn* grdDestinatarioSELECIONADO;
    TcxGridDBColumn* grdDestinatarioCODIGO_CLIENTE;
    TcxGridDBColumn* grdDestinatarioRAZAO_SOCIAL;
    TcxGridDBColumn* grdDestinatarioEMAIL;
    TSpeedButton* btnEmailDestinatario;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;
    TPanel* pnlAnexo;
    TLabel* lblAnexo;
    TSpeedButton* btnAnexarArquivo;
    TSpeedButton* btnRemoverAnexo;
    TListView* lvAnexos;
    TOpenDialog* opdCaminhoDocumento;
    TcxStyleRepository* cxStyleRepository1;
    TcxStyle* cxStyleConteudo;

    TQuery* qryDestinatario;
    TUpdateSQL* updDestinatario;
    TDataSource* dsDestinatario;
    TQuery* qryRemetente;
    TDataSource* dsRemetente;
    TQuery* qryEntidade;
    TQuery* qryInserirNotificacoes;
    TQuery* qryInserirAnexoNotificacao;
    TQuery* qryLocalizaEmailEntidade;
    TQuery* qryInserirEmailEntidade;

    // Prepares the form for the user: the recipients of the entities (borrowed, they stay the
    // caller's), the senders of the process, the attachment panel shown or hidden.
    void gerenciarNotificacoes(const std::string& tabela, const TListaEntidades& ListaEntidade, bool vExibiListaAnexos,
                               double vCodigoEmpresa, double idTipoProcesso);
    // Adds a copy of the attachment for the entity (0: every entity); false with a warning when
    // the form already holds a file of that name.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const std::string& nomeArquivo);
    // Queues every notification with its attachments; true only when all of them were queued.
    bool notificar(const TListaNotificacoes& lista);
    // The first notification that lacks a text or holds an invalid address is shown; false then.
    bool validarListaDeEmail(const TListaNotificacoes& lista);
    std::string SubstituiVariavelMensagem(const std::vector<std::unique_ptr<TTag>>& tags, const std::string& texto) const;
    std::string getTamanhoArquivoFormatado(const std::string& caminho) const;
    std::int64_t TamanhoArquivoBytes(const std::string& caminho) const;
    // The form's attachments, each under its file name.
    const std::vector<std::unique_ptr<TAnexo>>& listaAnexos() const { return listaAnexos_; }

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void btnEnviarClick(TObject* sender);
    void btnEmailDestinatarioClick(TObject* sender);
    void btnLocalizarAssuntoClick(TObject* sender);
    void btnAnexarArquivoClick(TObject* sender);
    void btnRemoverAnexoClick(TObject* sender);
    void lvAnexosDblClick(TObject* sender);
    void b_SelecionarTodosClick(TObject* sender);
    void b_DesmarcarTodosClick(TObject* sender);
    void b_InverterSelecaoClick(TObject* sender);

private:
    void CriaControles();
    void CriaConsultas();
    void PreencheDestinatarios(const TListaEntidades& entidades);
    void AbreDestinatarioVazio();
    void AcrescentaEmail(const std::string& email);
    void Marca(int (*novo)(int atual));
    bool existeDestinatarioSelecionado();
    std::unique_ptr<TListaNotificacoes> MontaNotificacoes();
    void gravarEmailsEntidade(const TListaNotificacoes& lista);
    bool EnfileiraNotificacao(const TNotificacoes& n);
    void ListaAnexoNaTela(const TAnexo& anexo);
    std::string TipoEmailProcesso(const char* outro) const;

    TF_PesquisaGlobal2* pesquisaPropria_ = nullptr;   // made by this form when the library had none
    double idProcesso_ = 0;
    std::string vTabela_;
    double codigoEmpresa_ = 0;
    const TListaEntidades* ListaEntidades_ = nullptr;
    std::vector<std::unique_ptr<TAnexo>> listaAnexos_;
};

// The address check of the recipients: one "@", a dot, neither next to the "@" nor at the ends,
// more than 7 characters and none of the refused ones.
bool emailValido(const std::string& email);
// A file size as shown: "1024 bytes", "1,5 Kb", "3 Mb", "#.## Gb".
std::string FormataTamanhoArquivo(std::int64_t bytes);

}  // namespace vorna
