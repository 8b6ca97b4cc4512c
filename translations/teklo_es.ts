<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>teklo::TAboutBox</name>
    <message>
        <source>Nome do Programa:</source>
        <translation>Nombre del programa:</translation>
    </message>
    <message>
        <source>Versão:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Equipe de Firmware Example</source>
        <translation>Equipo de Firmware Example</translation>
    </message>
    <message>
        <source>Direitos reservados:</source>
        <translation>Derechos reservados:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Página da Qor na internet</source>
        <translation>Página de Qor en internet</translation>
    </message>
    <message>
        <source>Suporte técnico via e-mail</source>
        <translation>Soporte técnico por correo electrónico</translation>
    </message>
    <message>
        <source>O sistema não conseguiu abrir &quot;%1&quot;.</source>
        <translation>El sistema no pudo abrir &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Suporte/Informações</source>
        <translation>Soporte/Información</translation>
    </message>
</context>
<context>
    <name>teklo::TCommandLine</name>
    <message>
        <source>Teklo: transfere uma imagem de firmware (.bin) para o boot loader do controlador pela porta serial.</source>
        <translation>Teklo: transfiere una imagen de firmware (.bin) al boot loader del controlador por el puerto serie.</translation>
    </message>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Porta serial (COM1, ttyUSB0 ou caminho completo; padrão COM1 = /dev/ttyS0), ou um gateway: rfc2217://HOST:PORTA (Telnet com RFC 2217) ou raw+tcp://HOST:PORTA (TCP sem controle da porta).</source>
        <translation>Puerto serie (COM1, ttyUSB0 o ruta completa; por defecto COM1 = /dev/ttyS0), o un gateway: rfc2217://HOST:PUERTO (Telnet con RFC 2217) o raw+tcp://HOST:PUERTO (TCP sin control del puerto).</translation>
    </message>
    <message>
        <source>Idioma desta execução: pt_BR, en ou es (sem gravar a escolha; padrão: o escolhido em Ferramentas &gt; Idioma).</source>
        <translation>Idioma de esta ejecución: pt_BR, en o es (sin guardar la elección; por defecto: el elegido en Herramientas &gt; Idioma).</translation>
    </message>
    <message>
        <source>Salva uma imagem da janela em FILE e encerra (use com --after).</source>
        <translation>Guarda una imagen de la ventana en FILE y termina (use con --after).</translation>
    </message>
    <message>
        <source>Milissegundos até a captura da janela.</source>
        <translation>Milisegundos hasta la captura de la ventana.</translation>
    </message>
    <message>
        <source>Imagem aberta ao iniciar, como em Arquivo &gt; Abrir.</source>
        <translation>Imagen abierta al iniciar, como en Archivo &gt; Abrir.</translation>
    </message>
    <message>
        <source>--lang espera pt_BR, en ou es.</source>
        <translation>--lang espera pt_BR, en o es.</translation>
    </message>
    <message>
        <source>Apenas uma imagem pode ser aberta.</source>
        <translation>Solo se puede abrir una imagen.</translation>
    </message>
    <message>
        <source>--after espera um número de milissegundos.</source>
        <translation>--after espera un número de milisegundos.</translation>
    </message>
    <message>
        <source>--after só vale com --screenshot.</source>
        <translation>--after solo vale con --screenshot.</translation>
    </message>
</context>
<context>
    <name>teklo::TForm1</name>
    <message>
        <source>Abrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Arquivos Binários (*.bin)</source>
        <translation>Archivos binarios (*.bin)</translation>
    </message>
    <message>
        <source> Pronto</source>
        <translation> Listo</translation>
    </message>
    <message>
        <source>Transferindo</source>
        <translation>Transfiriendo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Processador Origem:</source>
        <translation>Procesador origen:</translation>
    </message>
    <message>
        <source>Processador Destino:</source>
        <translation>Procesador destino:</translation>
    </message>
    <message>
        <source>Recarregar</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Abri&amp;r</source>
        <translation>A&amp;brir</translation>
    </message>
    <message>
        <source>Recarre&amp;gar</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <source>&amp;Porta serial</source>
        <translation>&amp;Puerto serie</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>Ferramentas</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Sobre...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Teklo - %1 - %2 Bytes</source>
        <translation>Teklo - %1 - %2 bytes</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>No se puede abrir el puerto seleccionado.</translation>
    </message>
    <message>
        <source>Falha ao escrever na porta serial. A porta foi fechada.</source>
        <translation>Falla al escribir en el puerto serie. El puerto fue cerrado.</translation>
    </message>
    <message>
        <source>A porta serial deixou de responder e foi fechada.</source>
        <translation>El puerto serie dejó de responder y fue cerrado.</translation>
    </message>
    <message>
        <source>Este arquivo não pode ser transferido: nenhuma imagem foi carregada.</source>
        <translation>Este archivo no se puede transferir: no se cargó ninguna imagen.</translation>
    </message>
    <message>
        <source>nenhuma imagem carregada</source>
        <translation>ninguna imagen cargada</translation>
    </message>
    <message>
        <source>Nenhuma imagem</source>
        <translation>Ninguna imagen</translation>
    </message>
    <message>
        <source>O idioma escolhido não pôde ser gravado: vale até o Teklo ser fechado.</source>
        <translation>No se pudo guardar el idioma elegido: vale hasta que se cierre Teklo.</translation>
    </message>
</context>
<context>
    <name>teklo::TLoaderPort</name>
    <message>
        <source>porta fechada</source>
        <translation>puerto cerrado</translation>
    </message>
    <message>
        <source>a porta não aceitou os dados em %1 ms</source>
        <translation>el puerto no aceptó los datos en %1 ms</translation>
    </message>
</context>
<context>
    <name>teklo::TNetworkStatus</name>
    <message>
        <source>Rede: conectando a %1...</source>
        <translation>Red: conectando a %1...</translation>
    </message>
    <message>
        <source>Rede: menos de 1 ms por bloco</source>
        <translation>Red: menos de 1 ms por bloque</translation>
    </message>
    <message>
        <source>Rede: %1 ms por bloco</source>
        <translation>Red: %1 ms por bloque</translation>
    </message>
    <message>
        <source> · %1 blocos/s</source>
        <translation> · %1 bloques/s</translation>
    </message>
    <message>
        <source>Aviso: %1.</source>
        <translation>Aviso: %1.</translation>
    </message>
</context>
<context>
    <name>teklo::TPortSetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Uma porta serial, ou um gateway na rede: rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA</source>
        <translation>Un puerto serie, o un gateway en la red: rfc2217://HOST:PUERTO o raw+tcp://HOST:PUERTO</translation>
    </message>
    <message>
        <source>Configuração</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Zavorora de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
