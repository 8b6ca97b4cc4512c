<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>teklo::TAboutBox</name>
    <message>
        <source>Nome do Programa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versão:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipe de Firmware Example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direitos reservados:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página da Qor na internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suporte técnico via e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O sistema não conseguiu abrir &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suporte/Informações</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teklo::TCommandLine</name>
    <message>
        <source>Teklo: transfere uma imagem de firmware (.bin) para o boot loader do controlador pela porta serial.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Porta serial (COM1, ttyUSB0 ou caminho completo; padrão COM1 = /dev/ttyS0), ou um gateway: rfc2217://HOST:PORTA (Telnet com RFC 2217) ou raw+tcp://HOST:PORTA (TCP sem controle da porta).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idioma desta execução: pt_BR, en ou es (sem gravar a escolha; padrão: o escolhido em Ferramentas &gt; Idioma).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva uma imagem da janela em FILE e encerra (use com --after).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milissegundos até a captura da janela.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagem aberta ao iniciar, como em Arquivo &gt; Abrir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang espera pt_BR, en ou es.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apenas uma imagem pode ser aberta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--after espera um número de milissegundos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--after só vale com --screenshot.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teklo::TForm1</name>
    <message>
        <source>Abrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos Binários (*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pronto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferindo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processador Origem:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processador Destino:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recarregar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abri&amp;r</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recarre&amp;gar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Porta serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ferramentas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sobre...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teklo - %1 - %2 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falha ao escrever na porta serial. A porta foi fechada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A porta serial deixou de responder e foi fechada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Este arquivo não pode ser transferido: nenhuma imagem foi carregada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nenhuma imagem carregada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhuma imagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O idioma escolhido não pôde ser gravado: vale até o Teklo ser fechado.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teklo::TLoaderPort</name>
    <message>
        <source>porta fechada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a porta não aceitou os dados em %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teklo::TNetworkStatus</name>
    <message>
        <source>Rede: conectando a %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rede: menos de 1 ms por bloco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rede: %1 ms por bloco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · %1 blocos/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aviso: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teklo::TPortSetupDialog</name>
    <message>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uma porta serial, ou um gateway na rede: rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Porta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zavorora de fluxo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
