<HTML>
<HEAD>
<TITLE>Request more information</TITLE>
</HEAD>
<BODY BGCOLOR = "#FFFFFF" TEXT = "#000000">
<H1>Request more information</H1>
<FORM METHOD = "POST" ACTION = "mailto:you@example.com">
<P>Name: <INPUT TYPE = "text" NAME = "name" SIZE = "30"></P>
<P>Company: <INPUT TYPE = "text" NAME = "company" SIZE = "30"></P>
<P>Please send me:<BR>
<INPUT TYPE = "checkbox" NAME = "resume" VALUE = "yes"> A printed resume<BR>
<INPUT TYPE = "checkbox" NAME = "references" VALUE = "yes"> References</P>
<P>Contact me by:
<INPUT TYPE = "radio" NAME = "contact" VALUE = "email" CHECKED> E-mail
<INPUT TYPE = "radio" NAME = "contact" VALUE = "phone"> Telephone</P>
<P><INPUT TYPE = "submit" VALUE = "Send"></P>
</FORM>
</BODY>
</HTML>
