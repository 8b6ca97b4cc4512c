<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>teklo::TAboutBox</name>
    <message>
        <source>Nome do Programa:</source>
        <translation>Program name:</translation>
    </message>
    <message>
        <source>Versão:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Equipe de Firmware Example</source>
        <translation>Example Firmware Team</translation>
    </message>
    <message>
        <source>Direitos reservados:</source>
        <translation>Copyright:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Página da Qor na internet</source>
        <translation>Qor&apos;s web site</translation>
    </message>
    <message>
        <source>Suporte técnico via e-mail</source>
        <translation>Technical support by e-mail</translation>
    </message>
    <message>
        <source>O sistema não conseguiu abrir &quot;%1&quot;.</source>
        <translation>The system could not open &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Suporte/Informações</source>
        <translation>Support/Information</translation>
    </message>
</context>
<context>
    <name>teklo::TCommandLine</name>
    <message>
        <source>Teklo: transfere uma imagem de firmware (.bin) para o boot loader do controlador pela porta serial.</source>
        <translation>Teklo: sends a firmware image (.bin) to the controller&apos;s boot loader over the serial port.</translation>
    </message>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Porta serial (COM1, ttyUSB0 ou caminho completo; padrão COM1 = /dev/ttyS0), ou um gateway: rfc2217://HOST:PORTA (Telnet com RFC 2217) ou raw+tcp://HOST:PORTA (TCP sem controle da porta).</source>
        <translation>Serial port (COM1, ttyUSB0 or a full path; default COM1 = /dev/ttyS0), or a gateway: rfc2217://HOST:PORT (Telnet with RFC 2217) or raw+tcp://HOST:PORT (TCP without port control).</translation>
    </message>
    <message>
        <source>Idioma desta execução: pt_BR, en ou es (sem gravar a escolha; padrão: o escolhido em Ferramentas &gt; Idioma).</source>
        <translation>Language of this run: pt_BR, en or es (the choice is not stored; default: the one chosen in Tools &gt; Language).</translation>
    </message>
    <message>
        <source>Salva uma imagem da janela em FILE e encerra (use com --after).</source>
        <translation>Saves a picture of the window to FILE and exits (use with --after).</translation>
    </message>
    <message>
        <source>Milissegundos até a captura da janela.</source>
        <translation>Milliseconds until the window is captured.</translation>
    </message>
    <message>
        <source>Imagem aberta ao iniciar, como em Arquivo &gt; Abrir.</source>
        <translation>Image opened at start, as with File &gt; Open.</translation>
    </message>
    <message>
        <source>--lang espera pt_BR, en ou es.</source>
        <translation>--lang expects pt_BR, en or es.</translation>
    </message>
    <message>
        <source>Apenas uma imagem pode ser aberta.</source>
        <translation>Only one image can be opened.</translation>
    </message>
    <message>
        <source>--after espera um número de milissegundos.</source>
        <translation>--after expects a number of milliseconds.</translation>
    </message>
    <message>
        <source>--after só vale com --screenshot.</source>
        <translation>--after only applies with --screenshot.</translation>
    </message>
</context>
<context>
    <name>teklo::TForm1</name>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Arquivos Binários (*.bin)</source>
        <translation>Binary files (*.bin)</translation>
    </message>
    <message>
        <source> Pronto</source>
        <translation> Ready</translation>
    </message>
    <message>
        <source>Transferindo</source>
        <translation>Transferring</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Processador Origem:</source>
        <translation>Source processor:</translation>
    </message>
    <message>
        <source>Processador Destino:</source>
        <translation>Target processor:</translation>
    </message>
    <message>
        <source>Recarregar</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Abri&amp;r</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Recarre&amp;gar</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>&amp;Porta serial</source>
        <translation>&amp;Serial port</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>&amp;Configure</translation>
    </message>
    <message>
        <source>Ferramentas</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Sobre...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Teklo - %1 - %2 Bytes</source>
        <translation>Teklo - %1 - %2 Bytes</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>The selected port cannot be opened.</translation>
    </message>
    <message>
        <source>Falha ao escrever na porta serial. A porta foi fechada.</source>
        <translation>Writing to the serial port failed. The port was closed.</translation>
    </message>
    <message>
        <source>A porta serial deixou de responder e foi fechada.</source>
        <translation>The serial port stopped responding and was closed.</translation>
    </message>
    <message>
        <source>Este arquivo não pode ser transferido: nenhuma imagem foi carregada.</source>
        <translation>This file cannot be transferred: no image was loaded.</translation>
    </message>
    <message>
        <source>nenhuma imagem carregada</source>
        <translation>no image loaded</translation>
    </message>
    <message>
        <source>Nenhuma imagem</source>
        <translation>No image</translation>
    </message>
    <message>
        <source>O idioma escolhido não pôde ser gravado: vale até o Teklo ser fechado.</source>
        <translation>The language chosen could not be stored: it holds until Teklo is closed.</translation>
    </message>
</context>
<context>
    <name>teklo::TLoaderPort</name>
    <message>
        <source>porta fechada</source>
        <translation>port closed</translation>
    </message>
    <message>
        <source>a porta não aceitou os dados em %1 ms</source>
        <translation>the port did not take the data within %1 ms</translation>
    </message>
</context>
<context>
    <name>teklo::TNetworkStatus</name>
    <message>
        <source>Rede: conectando a %1...</source>
        <translation>Network: connecting to %1...</translation>
    </message>
    <message>
        <source>Rede: menos de 1 ms por bloco</source>
        <translation>Network: under 1 ms per block</translation>
    </message>
    <message>
        <source>Rede: %1 ms por bloco</source>
        <translation>Network: %1 ms per block</translation>
    </message>
    <message>
        <source> · %1 blocos/s</source>
        <translation> · %1 blocks/s</translation>
    </message>
    <message>
        <source>Aviso: %1.</source>
        <translation>Warning: %1.</translation>
    </message>
</context>
<context>
    <name>teklo::TPortSetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Uma porta serial, ou um gateway na rede: rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA</source>
        <translation>A serial port, or a gateway on the network: rfc2217://HOST:PORT or raw+tcp://HOST:PORT</translation>
    </message>
    <message>
        <source>Configuração</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Zavorora de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
