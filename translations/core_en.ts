<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>common</name>
    <message>
        <source>permissão negada; inclua seu usuário no grupo dialout (sudo usermod -aG dialout $USER) e entre de novo na sessão</source>
        <translation>permission denied; add your user to the dialout group (sudo usermod -aG dialout $USER) and log in again</translation>
    </message>
    <message>
        <source>porta inexistente; confira o nome e se o adaptador está conectado</source>
        <translation>no such port; check the name and that the adapter is plugged in</translation>
    </message>
    <message>
        <source>não é uma porta serial</source>
        <translation>not a serial port</translation>
    </message>
    <message>
        <source>não há hardware por trás deste nome de porta</source>
        <translation>no hardware behind this port name</translation>
    </message>
    <message>
        <source>erro no dispositivo; desconecte o adaptador e conecte-o de novo</source>
        <translation>device error; unplug the adapter and plug it in again</translation>
    </message>
    <message>
        <source>uma pasta, não uma porta serial</source>
        <translation>a folder, not a serial port</translation>
    </message>
    <message>
        <source>porta em uso por outro programa; feche esse programa e tente de novo</source>
        <translation>port in use by another program; close that program and try again</translation>
    </message>
    <message>
        <source>porta em uso por %1 (pid %2); feche esse programa e tente de novo</source>
        <translation>port in use by %1 (pid %2); close that program and try again</translation>
    </message>
    <message>
        <source>outro programa</source>
        <translation>another program</translation>
    </message>
    <message>
        <source>erro %1 (%2)</source>
        <translation>error %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(porta sem nome)</source>
        <translation>(no port name)</translation>
    </message>
    <message>
        <source>operação não permitida</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>arquivo ou dispositivo inexistente</source>
        <translation>no such file or device</translation>
    </message>
    <message>
        <source>chamada interrompida</source>
        <translation>interrupted call</translation>
    </message>
    <message>
        <source>erro de entrada/saída no dispositivo</source>
        <translation>input/output error on the device</translation>
    </message>
    <message>
        <source>o dispositivo não existe mais</source>
        <translation>the device no longer exists</translation>
    </message>
    <message>
        <source>descritor de arquivo inválido</source>
        <translation>invalid file descriptor</translation>
    </message>
    <message>
        <source>recurso temporariamente indisponível</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>memória insuficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>dispositivo ocupado por outro programa</source>
        <translation>device busy with another program</translation>
    </message>
    <message>
        <source>dispositivo ausente</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>argumento inválido</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>arquivos abertos demais no sistema</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>arquivos abertos demais neste programa</source>
        <translation>too many open files in this program</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>sem espaço no dispositivo</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>a outra ponta fechou a linha</source>
        <translation>the other end closed the line</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>conexão reiniciada pela outra ponta</source>
        <translation>connection reset by the other end</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>erro do sistema número %1</source>
        <translation>system error number %1</translation>
    </message>
</context>
<context>
    <name>cycle</name>
    <message>
        <source>Configurações Modbus</source>
        <translation>Modbus Settings</translation>
    </message>
    <message>
        <source>Conexão Modbus</source>
        <translation>Modbus Connection</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>The selected port cannot be opened.</translation>
    </message>
</context>
<context>
    <name>fleet</name>
    <message>
        <source>Horas até a manutenção</source>
        <translation>Hours to service</translation>
    </message>
    <message>
        <source>Dias até a manutenção</source>
        <translation>Days to service</translation>
    </message>
    <message>
        <source>Resultado do último teste</source>
        <translation>Last test result</translation>
    </message>
    <message>
        <source>Último teste</source>
        <translation>Last test</translation>
    </message>
    <message>
        <source>Funcionamento de %1 (%2, %3), %4 kWh</source>
        <translation>Run of %1 (%2, %3), %4 kWh</translation>
    </message>
    <message>
        <source>Teste reprovado: %1</source>
        <translation>Test failed: %1</translation>
    </message>
    <message>
        <source>Teste aprovado: %1</source>
        <translation>Test passed: %1</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), gerador em carga após %2</source>
        <translation>Brief mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1, gerador em carga após %2</source>
        <translation>Mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), sem transferência</source>
        <translation>Brief mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Falta de rede de %1, sem transferência</source>
        <translation>Mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Manutenção em %1 h ou %2 dias</source>
        <translation>Service due in %1 h or %2 days</translation>
    </message>
    <message>
        <source>Manutenção em %1 h</source>
        <translation>Service due in %1 h</translation>
    </message>
    <message>
        <source>Tensão do gerador U-N</source>
        <translation>Generator voltage U-N</translation>
    </message>
    <message>
        <source>Tensão do gerador V-N</source>
        <translation>Generator voltage V-N</translation>
    </message>
    <message>
        <source>Tensão do gerador W-N</source>
        <translation>Generator voltage W-N</translation>
    </message>
    <message>
        <source>Tensão do gerador U-V</source>
        <translation>Generator voltage U-V</translation>
    </message>
    <message>
        <source>Tensão do gerador V-W</source>
        <translation>Generator voltage V-W</translation>
    </message>
    <message>
        <source>Tensão do gerador W-U</source>
        <translation>Generator voltage W-U</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Generator frequency</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Mains voltage R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Mains voltage S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Mains voltage T-N</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Mains frequency</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Current L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Current L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Current L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Active power</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Reactive power</translation>
    </message>
    <message>
        <source>Potência aparente</source>
        <translation>Apparent power</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Power factor</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Battery voltage</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Oil pressure</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <source>Rotação do motor</source>
        <translation>Engine speed</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Hour meter</translation>
    </message>
    <message>
        <source>Partidas do motor</source>
        <translation>Engine starts</translation>
    </message>
    <message>
        <source>Código do alarme</source>
        <translation>Alarm code</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Rede normal</source>
        <translation>Mains normal</translation>
    </message>
    <message>
        <source>Gerador normal</source>
        <translation>Generator normal</translation>
    </message>
    <message>
        <source>Rede em carga</source>
        <translation>Mains on load</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generator on load</translation>
    </message>
    <message>
        <source>Modo desligado</source>
        <translation>Off mode</translation>
    </message>
    <message>
        <source>Modo manual</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>Modo automático</source>
        <translation>Automatic mode</translation>
    </message>
    <message>
        <source>Modo teste</source>
        <translation>Test mode</translation>
    </message>
</context>
<context>
    <name>keypad</name>
    <message>
        <source>Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo click cancela o aviso e rearma o comando</source>
        <translation>On a fault, the first click silences the audible alarm and the second click clears the warning and resets the control</translation>
    </message>
    <message>
        <source>Altera modo de funcionamento do Grupo Gerador</source>
        <translation>Changes the operating mode of the generator set</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Partida Manual do Gerador</source>
        <translation>Manual generator start</translation>
    </message>
    <message>
        <source>Partida</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Parada Manual do Gerador</source>
        <translation>Manual generator stop</translation>
    </message>
    <message>
        <source>Grupo I/0</source>
        <translation>Gen I/0</translation>
    </message>
    <message>
        <source>Liga a chave de carga da rede</source>
        <translation>Closes the mains load switch</translation>
    </message>
    <message>
        <source>Rede I/0</source>
        <translation>Mains I/0</translation>
    </message>
    <message>
        <source>Desliga a chave que estiver em carga</source>
        <translation>Opens whichever switch is on load</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Liga a chave de carga do gerador</source>
        <translation>Closes the generator load switch</translation>
    </message>
    <message>
        <source>Rearme</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>loader</name>
    <message>
        <source>O arquivo tem %1 bytes; o equipamento aceita no máximo %2.</source>
        <translation>The file has %1 bytes; the controller takes at most %2.</translation>
    </message>
    <message>
        <source>O arquivo tem %1 bytes; uma imagem tem no mínimo %2 bytes e termina com o nome do processador.</source>
        <translation>The file has %1 bytes; an image has at least %2 bytes and ends with the processor name.</translation>
    </message>
    <message>
        <source>Desconhecido</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Transferência interrompida em %1 %.</source>
        <translation>Transfer interrupted at %1 %.</translation>
    </message>
    <message>
        <source>O software que você está tentando transferir não é compativel com o microprocessador instalado no equipamento. <byte value="xd"/>Consulte a Qor sobre como proceder para adquirir o programa correto.</source>
        <translation>The software you are trying to transfer is not compatible with the microprocessor installed in the controller. <byte value="xd"/>Ask Qor how to obtain the correct program.</translation>
    </message>
    <message>
        <source>Nenhuma imagem de firmware carregada. Escolha primeiro o arquivo em Arquivo &gt; Abrir; nada foi enviado ao equipamento.</source>
        <translation>No firmware image loaded. First choose the file in File &gt; Open; nothing was sent to the controller.</translation>
    </message>
</context>
<context>
    <name>modbus</name>
    <message>
        <source>uma porta de rede leva quadros RTU a servidores; o modo ASCII e o modo servidor precisam de uma linha serial</source>
        <translation>a network port carries RTU frames to servers; ASCII framing and server mode need a serial line</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>the IPv6 address has no closing &apos;]&apos;</translation>
    </message>
    <message>
        <source>falta &apos;:PORTA&apos; depois do endereço IPv6</source>
        <translation>expected &apos;:PORT&apos; after the IPv6 address</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo tcp://[::1]:502</source>
        <translation>an IPv6 address goes in brackets, e.g. tcp://[::1]:502</translation>
    </message>
    <message>
        <source>falta o nome da máquina</source>
        <translation>no host name</translation>
    </message>
    <message>
        <source>um gateway RTU sobre TCP precisa da sua porta, por exemplo rtu+tcp://HOST:4001</source>
        <translation>an RTU-over-TCP gateway needs its port, e.g. rtu+tcp://HOST:4001</translation>
    </message>
    <message>
        <source>a porta deve ser um número de 1 a 65535</source>
        <translation>the port must be a number from 1 to 65535</translation>
    </message>
</context>
<context>
    <name>netport</name>
    <message>
        <source>velocidade</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>bits de dados</source>
        <translation>data bits</translation>
    </message>
    <message>
        <source>paridade</source>
        <translation>parity</translation>
    </message>
    <message>
        <source>bits de parada</source>
        <translation>stop bits</translation>
    </message>
    <message>
        <source>controle de fluxo</source>
        <translation>flow control</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ímpar</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>par</source>
        <translation>even</translation>
    </message>
    <message>
        <source>marca</source>
        <translation>mark</translation>
    </message>
    <message>
        <source>espaço</source>
        <translation>space</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ativo</source>
        <translation>active</translation>
    </message>
    <message>
        <source>inativo</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), então a velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem RFC 2217 se abre como raw+tcp://HOST:PORTA</source>
        <translation>the gateway refused remote port control (RFC 2217 COM-PORT-OPTION), so the speed 56000 8N1 can be neither set nor checked; a gateway without RFC 2217 is opened as raw+tcp://HOST:PORT</translation>
    </message>
    <message>
        <source>o gateway recusou o modo binário do Telnet (BINARY); sem ele os bytes da imagem não chegariam intactos</source>
        <translation>the gateway refused Telnet binary mode (BINARY); without it the image bytes would not arrive intact</translation>
    </message>
    <message>
        <source>o gateway pôs %1 %2 em vez de %3 na porta remota</source>
        <translation>the gateway set %1 to %2 instead of %3 on the remote port</translation>
    </message>
    <message>
        <source>o controle da porta remota (COM-PORT-OPTION do RFC 2217)</source>
        <translation>remote port control (RFC 2217 COM-PORT-OPTION)</translation>
    </message>
    <message>
        <source>o modo binário (BINARY)</source>
        <translation>binary mode (BINARY)</translation>
    </message>
    <message>
        <source>o gateway não confirmou em %1 s: %2</source>
        <translation>the gateway did not confirm within %1 s: %2</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm DTR and RTS inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm DTR inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>o gateway não confirmou RTS inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>the gateway did not confirm RTS inactive (ser2net 4.3 does not answer them)</translation>
    </message>
    <message>
        <source>não foi possível procurar o nome do gateway</source>
        <translation>could not look up the gateway&apos;s name</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado em %2 s</source>
        <translation>the name %1 was not found within %2 s</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado (%2)</source>
        <translation>the name %1 was not found (%2)</translation>
    </message>
    <message>
        <source>o gateway recusou a conexão (nada escuta nessa porta)</source>
        <translation>the gateway refused the connection (nothing listens on that port)</translation>
    </message>
    <message>
        <source>o gateway não respondeu em %1 s</source>
        <translation>the gateway did not answer within %1 s</translation>
    </message>
    <message>
        <source>a conexão com o gateway está fechada</source>
        <translation>the connection to the gateway is closed</translation>
    </message>
    <message>
        <source>o gateway não aceitou os dados em %1 ms</source>
        <translation>the gateway did not take the data within %1 ms</translation>
    </message>
    <message>
        <source>%1. Nada foi enviado ao equipamento.</source>
        <translation>%1. Nothing was sent to the controller.</translation>
    </message>
    <message>
        <source>o gateway raw+tcp:// não deixa conferir a velocidade da porta remota: ela deve estar em 56000 8N1, sem controle de fluxo, na configuração do próprio gateway</source>
        <translation>a raw+tcp:// gateway does not let the remote port&apos;s speed be checked: it must be set to 56000 8N1, no flow control, in the gateway&apos;s own configuration</translation>
    </message>
    <message>
        <source>o gateway fechou a conexão</source>
        <translation>the gateway closed the connection</translation>
    </message>
    <message>
        <source>não é um endereço de gateway (rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA)</source>
        <translation>not a gateway address (rfc2217://HOST:PORT or raw+tcp://HOST:PORT)</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>the IPv6 address has no closing &apos;]&apos;</translation>
    </message>
    <message>
        <source>falta a porta TCP do gateway, por exemplo %1</source>
        <translation>the gateway&apos;s TCP port is missing, e.g. %1</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001</source>
        <translation>an IPv6 address goes in brackets, e.g. rfc2217://[::1]:4001</translation>
    </message>
    <message>
        <source>falta o nome ou endereço do gateway, por exemplo %1</source>
        <translation>the gateway&apos;s name or address is missing, e.g. %1</translation>
    </message>
    <message>
        <source>o nome do gateway tem caracteres que não cabem num nome de máquina</source>
        <translation>the gateway&apos;s name has characters that do not belong in a host name</translation>
    </message>
    <message>
        <source>a porta TCP deve ser um número de 1 a 65535, não &quot;%1&quot;</source>
        <translation>the TCP port must be a number from 1 to 65535, not &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores:
</source>
        <translation>Add to the generator list:
</translation>
    </message>
    <message>
        <source>  %1, endereço %2
</source>
        <translation>  %1, address %2
</translation>
    </message>
    <message>
        <source>Nenhum gerador a adicionar.
</source>
        <translation>No generator to add.
</translation>
    </message>
    <message>
        <source>Já na lista: endereço %1.
</source>
        <translation>Already on the list: address %1.
</translation>
    </message>
    <message>
        <source>Sem lugar (a lista tem cinco geradores): endereço %1.
</source>
        <translation>No room (the list holds five generators): address %1.
</translation>
    </message>
    <message>
        <source>motivo desconhecido</source>
        <translation>unknown reason</translation>
    </message>
    <message>
        <source>o arquivo não é um arquivo de configurações legível</source>
        <translation>the file is not a readable settings file</translation>
    </message>
</context>
</TS>
